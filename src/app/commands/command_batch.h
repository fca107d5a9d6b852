// A command made of steps that run in order, up to the first that does not report success.
#pragma once

#include <vector>

#include "app/commands/command.h"

namespace mochi {

class BatchableCommand : public Object {
 public:
  // Calls Success before it ends, or the batch is interrupted.
  virtual Routine OnExecute() = 0;

  void Success() { is_success_ = true; }
  bool is_success() const { return is_success_; }
  // True for a step that only shows or asks, so that a batch run again after a kill may repeat it harmlessly. The
  // steps before the first that is not such one run before the batch begins, and so do not hold saving back.
  virtual bool RepeatsHarmlessly() const { return false; }

 private:
  bool is_success_ = false;
};

class CommandBatch : public Command {
 public:
  explicit CommandBatch(std::vector<Ref<BatchableCommand>> commands) : commands_(std::move(commands)) {}

  // An exception in a step ends the batch with neither on_complete nor on_interrupt.
  Routine OnExecute() override;

  Event<> on_begin;  // Before the first step that a second run must not repeat.
  Event<> on_complete;
  Event<> on_interrupt;

 private:
  std::vector<Ref<BatchableCommand>> commands_;
};

}  // namespace mochi
