// What the back end keeps for each of the engine's objects, for as long as that object lives.
#pragma once

#include <optional>
#include <unordered_map>

#include "engine/base/object.h"

namespace desktop {

template <class Mirror>
class MirrorMap {
 public:
  Mirror& operator[](const engine::Object& object) {
    Entry& entry = entries_[&object];
    // A new object may have a dead one's address.
    if (!entry.object) {
      entry.object = &object;
      entry.mirror.emplace();
    }
    return *entry.mirror;
  }

  void DropDead() {
    std::erase_if(entries_, [](const auto& entry) { return !entry.second.object; });
  }
  void Clear() { entries_.clear(); }
  template <class Do>
  void ForEach(Do&& what) {
    for (auto& [object, entry] : entries_) {
      if (entry.object) what(*entry.mirror);
    }
  }

 private:
  struct Entry {
    engine::Link<const engine::Object> object;
    std::optional<Mirror> mirror;
  };

  std::unordered_map<const engine::Object*, Entry> entries_;
};

}  // namespace desktop
