/*
 * Keeps one ordered map from class id to record type, which Register fills and the lookups read.
 * DEFINE_RECORD registers from static initialisers, so a lookup made during static initialisation
 * may find only part of the classes.
 */
#include "data/runtime/autogen_bundle.h"

#include "data/runtime/record_type.h"
#include "engine/base/exception.h"
#include "engine/base/immortal.h"

namespace mochi::AutogenBundle {
namespace {

struct Registry : std::map<uint32_t, const RecordType*> {};

Registry& registry() { return engine::Immortal<Registry>(); }

}  // namespace

std::unique_ptr<IMetaStruct> createById(uint32_t class_id) {
  const RecordType* type = id2type(class_id);
  return type ? type->Create() : nullptr;
}

const RecordType* id2type(uint32_t class_id) {
  const auto found = registry().find(class_id);
  return found == registry().end() ? nullptr : found->second;
}

const RecordType* FindByName(std::string_view name) {
  for (const auto& [class_id, type] : registry()) {
    if (type->name() == name) return type;
  }
  return nullptr;
}

std::vector<const RecordType*> AllTypes() {
  std::vector<const RecordType*> types;
  for (const auto& [class_id, type] : registry()) types.push_back(type);
  return types;
}

bool Register(const RecordType& type) {
  // On a duplicate id emplace keeps the first type, so `place` can name it in the message. Thrown
  // from a static initialiser, the exception ends the program at start-up.
  const auto [place, is_new] = registry().emplace(type.class_id(), &type);
  if (!is_new) throw engine::Exception(::fmt::format("{} has the class id of {}", type.name(), place->second->name()));
  return true;
}

}  // namespace mochi::AutogenBundle
