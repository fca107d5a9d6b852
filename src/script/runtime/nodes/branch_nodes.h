// The blocks that choose among their children, or run them side by side.
#pragma once

#include <memory>

#include "script/runtime/nodes/behavior_tree_node.h"
#include "script/runtime/nodes/plain_expressions.h"

namespace tql {

class PlainLoop;

// Keeps the values of its branches apart on the one value stack.
class ParallelBaseNode : public ScopeNode {
 public:
  void deinit() override;

 protected:
  static bool isUnfinished(const BehaviorTreeNode& branch);
  static BHS runBranch(BehaviorTreeNode& branch);
};

// Ends as its first branch to end does.
class ParallelNode : public ParallelBaseNode {
 public:
  BHS execute() override;
  void addChild(Ref<BehaviorTreeNode> node) override;
};

// Succeeds when all its branches have, and fails as soon as one does.
class ParallelAllNode : public ParallelBaseNode {
 public:
  BHS execute() override;
};

// Tries its children in order until one succeeds.
class PriorityNode : public ScopeNode {
 public:
  void init() override { currentPosition = -1; }
  BHS execute() override;
  void addChild(Ref<BehaviorTreeNode> node) override;

 private:
  int currentPosition = -1;
};

// Its children: condition, body, condition, body, ..., and perhaps a last body for `else`.
class IfNode : public ScopeNode {
 public:
  std::string inspect() const override;
  void init() override;
  BHS execute() override;
  void deinit() override;
  void built() override;

 private:
  int curr_pos = -1;
  BehaviorTreeNode* selected = nullptr;
  // Conditions that are tested without a tick leave nothing to end: until a branch runs, neither does any child.
  bool tests_plainly_ = false;
  bool branch_ran_ = false;  // Since the children were last ended.
};

// `while`: a condition and a body. It does not yield unless they do.
class LoopNode : public ScopeNode {
 public:
  LoopNode();
  ~LoopNode() override;
  void init() override { verifyChildCount(count() == 2); }
  BHS execute() override;
  void deinit() override;
  void built() override;
  // Its condition is tested without a tick and its body is instant, so that it ends in the tick in which it begins:
  // with SUCCESS, or FAILURE for a pass past the script's budget of steps.
  bool cannot_wait() const { return count() == 2 && child(0).is_expression() && child(1).is_instant(); }
  // A tick from its start of such a loop, as `run` gives it. Its init only checks the count of its children, and
  // neither a signal nor RUNNING can come of such a loop, nor a break of its body. A plain loop that ran leaves only
  // the body to mark as not run, as its deinit would.
  [[gnu::always_inline]] BHS RunAtOnce() {
    if (BHS status = BHS::NONE; plain_ && plain_->Run(status)) [[likely]] {
      ran_plainly_ = true;
      currStatus = lastExecuteStatus = status;
      child(1).currStatus = BHS::NONE;
      return status;
    }
    return RunAtOnceByNodes();
  }

 private:
  BHS RunAtOnceByNodes();

  std::unique_ptr<PlainLoop> plain_;  // When it is one.
  bool ran_plainly_ = false;          // The last run was the plain loop's alone, which ticked neither child.
};

class InvertNode : public BehaviorTreeDecoratorNode {
 public:
  BHS execute() override;
};

}  // namespace tql
