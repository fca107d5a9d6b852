// Runs commands one at a time, first in first out.
#pragma once

#include <deque>

#include "app/commands/command.h"

namespace mochi {

class CommandQueue : public Component, public ICommandQueue {
 public:
  void Add(Ref<Command> cmd) override;
  // None is waiting and none is running.
  bool IsEmpty() const { return queue_.empty(); }

 private:
  void OnStart() override { StartRoutine(Run()); }
  Routine Run();

  std::deque<Ref<Command>> queue_;  // The head stays here while it runs.
};

}  // namespace mochi
