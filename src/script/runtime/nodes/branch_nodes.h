// The blocks that choose among their children, or run them side by side.
#pragma once

#include "script/runtime/nodes/behavior_tree_node.h"

namespace tql {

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

 protected:
  // A tick from its start, by its own init, execute and deinit.
  BHS runWhole() override;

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
  void init() override { verifyChildCount(count() == 2); }
  BHS execute() override;
};

class InvertNode : public BehaviorTreeDecoratorNode {
 public:
  BHS execute() override;
};

}  // namespace tql
