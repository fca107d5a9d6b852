// Runs an action however its scope ends: by return, by exception, or because the routine it is in was stopped.
#pragma once

#include <utility>

#include "engine/base/engine_log.h"

namespace engine {

template <class Action>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { RunNow(); }

  void Dismiss() { armed_ = false; }
  void RunNow() {
    if (std::exchange(armed_, false)) Guarded(action_);
  }

 private:
  Action action_;
  bool armed_ = true;
};

}  // namespace engine
