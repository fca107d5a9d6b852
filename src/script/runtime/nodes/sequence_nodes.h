// The blocks that run their statements one after another.
#pragma once

#include "script/runtime/nodes/behavior_tree_node.h"

namespace tql {

// A sequence that is no scope: its children are deferred with the scope around it.
class GroupNode : public BehaviorTreeInternalNode {
 public:
  void init() override { currentPosition = 0; }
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
    if (is_instant()) runAtOnce([](BehaviorTreeNode& statement) { statement.init(); });
  }
  BHS execute() override { return runInOrder(currentPosition); }
  void deinit() override { deinitAndDeferChildren(currentPosition, 1); }
  // A plain sequence of instant statements is instant itself.
  void built() override;

  // A tick of an instant sequence, with `run` doing the work of each statement's init.
  template <class Run>
  BHS runInstantWith(Run run) {
    currentPosition = 0;
    runAtOnce(run);
    return currStatus = lastExecuteStatus = BHS::SUCCESS;
  }
  // Leaves the sequence as ticks of runInstantWith would have, for a caller that ran its statements itself, pass after
  // pass: with `passed`, one pass or more ended; the last one stopped before the statement at `position`, or ended.
  void ranInstantly(bool passed, int position);
  // For such a caller that ticked some of the statements in a pass, which all succeeded: ends them as a tick would.
  void endPass() {
    currentPosition = count();
    SequentialNode::deinit();
  }
  // For such a caller whose statement at `position` answered `status`, not SUCCESS, in a pass where those before it
  // succeeded: leaves the sequence as its tick would, and gives what the tick would.
  BHS stoppedAt(int position, BHS status);

 protected:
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
