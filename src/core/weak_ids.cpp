/*
 * Maps ids to weak links: Add first drops the entries of dead objects, then returns the id that an
 * object already has or gives it the next one.
 */
#include "core/weak_ids.h"

namespace mochi::util::WeakRegistry {
namespace {

struct Table {
  std::map<int32_t, Link<Object>> entries;
  int32_t ids = 0;
};

}  // namespace

int32_t Add(const Ref<Object>& object) {
  auto& [entries, ids] = Immortal<Table>();
  std::erase_if(entries, [](const auto& entry) { return entry.second.identity() == nullptr; });
  for (const auto& [id, known] : entries) {
    if (known == object) return id;
  }
  // Counting starts at 1, so 0 is no object's id.
  entries[++ids] = object;
  return ids;
}

Ref<Object> Find(int32_t id) {
  const auto& entries = Immortal<Table>().entries;
  const auto found = entries.find(id);
  return found == entries.end() ? nullptr : Ref(found->second);
}

}  // namespace mochi::util::WeakRegistry
