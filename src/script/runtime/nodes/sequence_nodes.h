// The blocks that run their statements one after another.
#pragma once

#include "script/runtime/interpreter.h"
#include "script/runtime/nodes/behavior_tree_node.h"

namespace tql {

// What the statement under way held on the value stack as the tick began lies on top, below all that it has added
// since; whatever the statement had put there is taken away once it ends otherwise than well, or waits with it.
template <class Tick>
BHS BehaviorTreeInternalNode::runInOrderHolding(int& position, Tick tick) {
  auto& stack = Interpreter::instance().stack;
  const int base = stack.Count() - held_values_;
  for (; position < count(); ++position) {
    if (const BHS status = tick(child(position)); status != BHS::SUCCESS) {
      held_values_ = status == BHS::RUNNING ? stack.Count() - base : 0;
      if (status != BHS::RUNNING && !IsSignal(status) && stack.Count() > base)
        Interpreter::instance().DropValuesTo(base);
      return status;
    }
  }
  return BHS::SUCCESS;
}

// A sequence that is no scope: its children are deferred with the scope around it.
class GroupNode : public BehaviorTreeInternalNode {
 public:
  void init() override {
    currentPosition = 0;
    forgetHeldValues();
  }
  BHS execute() override { return runInOrder(currentPosition); }
  void deinit() override { deinitChildren(currentPosition, 1); }
  void defer() override { deferChildren(count()); }

 protected:
  int currentPosition = 0;
};

// Ends with its first failure.
class SequentialNode : public ScopeNode {
 public:
  void init() override {
    currentPosition = 0;
    forgetHeldValues();
    if (is_instant()) runAtOnce([](BehaviorTreeNode& statement) { statement.init(); });
  }
  BHS execute() override { return runInOrder(currentPosition); }
  void deinit() override { deinitAndDeferChildren(currentPosition, 1); }
  // A plain sequence of instant statements is instant itself; any other runs a tick from its start by its own init,
  // execute and deinit.
  void built() override;

 protected:
  BHS runWhole() override;
  // Makes the next tick start again from the first child. For the kinds that end as a sequence does; in line for a
  // monitor, whose few statements its end then runs through knowing where it starts.
  template <bool kInLine = false>
  BHS restart();

  int currentPosition = 0;

 private:
  // What a tick of the sequence would do, with every child back at NONE after its end.
  template <class Run>
  void runAtOnce(Run run) {
    for (; currentPosition < count(); ++currentPosition) {
      BehaviorTreeNode& statement = child(currentPosition);
      run(statement);
      statement.lastExecuteStatus = BHS::SUCCESS;
    }
  }
};

// Ends with its first failure too, but always succeeds.
class SequentialNode_ : public SequentialNode {
 public:
  BHS execute() override;
};

// Turns a sequence's success or failure into a boolean value.
class EvalNode : public SequentialNode {
 public:
  std::string inspect() const override { return "->"; }
  BHS execute() override;
};

// Repeats until a break, whether it fails or not; at most one pass a tick.
class ForeverNode final : public SequentialNode {
 public:
  BHS execute() override;
};

// Repeats until a pass succeeds.
class MonitorSuccessNode final : public SequentialNode {
 public:
  BHS execute() override;
};

// Repeats until a pass fails, and then succeeds.
class MonitorFailureNode final : public SequentialNode {
 public:
  BHS execute() override;
};

// Gives each of its statements one tick, when the enclosing scope ends.
class DeferNode : public BehaviorTreeInternalNode {
 public:
  void init() override {}
  void deinit() override {}
  BHS execute() override { return result; }
  void defer() override;

  // Whatever leaves the parent's course unchanged.
  BHS result = BHS::SUCCESS;
};

}  // namespace tql
