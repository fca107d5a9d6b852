// The enabled components of one kind, in the order they were enabled, for the system that serves them.
// A component adds itself in OnEnable and removes itself in OnDisable, which is safe in the middle of a ForEach.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/base/object.h"

namespace engine {

template <class T>
class Roster {
 public:
  static void Add(T* member) { self().members_.push_back(member); }

  static void Remove(T* member) {
    Roster& roster = self();
    const auto found = std::find(roster.members_.rbegin(), roster.members_.rend(), member);
    if (found == roster.members_.rend()) return;
    *found = nullptr;
    roster.has_gaps_ = true;
    roster.CloseGaps();
  }

  // Calls `visit(T&)` for those listed when it begins. Each is pinned for the call, and an exception is logged.
  template <class Visit>
  static void ForEach(Visit&& visit) {
    Roster& roster = self();
    ++roster.walkers_;
    for (size_t i = 0, count = roster.members_.size(); i < count; ++i) {
      if (const Ref<T> member = roster.members_[i]) Guarded([&] { visit(*member); });
    }
    --roster.walkers_;
    roster.CloseGaps();
  }

 private:
  static Roster& self() { return Immortal<Roster>(); }

  void CloseGaps() {
    if (walkers_ == 0 && std::exchange(has_gaps_, false)) std::erase(members_, nullptr);
  }

  std::vector<T*> members_;
  int walkers_ = 0;
  bool has_gaps_ = false;
};

}  // namespace engine
