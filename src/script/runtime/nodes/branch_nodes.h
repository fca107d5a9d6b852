// The blocks that choose among their children, or run them side by side.
#pragma once

#include <memory>
#include <vector>

#include "script/runtime/nodes/behavior_tree_node.h"
#include "script/runtime/nodes/operators.h"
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

  // Its conditions are tested without a tick, and its branches hold only instant statements, returns of plain
  // expressions, breaks, and ifs and loops that cannot wait: it ends in the tick in which it begins.
  bool cannot_wait() const { return cannot_wait_; }
  // A break among its branches, outside the loops in them, which leaves the loop around it.
  bool may_break() const { return may_break_; }
  // A tick from its start of such an if, as `run` gives it, but that it leaves the if as the end of the block around it
  // would, NONE: SUCCESS, FAILURE for a pass of a loop past the script's budget of steps, or the signal of a return or
  // a break, whose nodes are left as their ticks would leave them. `ran` tells whether a branch ran, which may have
  // added a variable. With `bound`, its conditions are tested with the variables that a loop around it bound.
  [[gnu::always_inline]] BHS RunAtOnce(bool& ran, bool bound = false) {
    if (bound && of_leaves_) {
      if (const int value = TestLeaves(); value >= 0) {
        if (value == 1) return RunBranch(1, ran);
        return has_else_ ? RunBranch(2, ran) : BHS::SUCCESS;
      }
    }
    return RunAtOnceByConditions(ran, bound);
  }
  // Finds the variables of its conditions, and their slots, for RunAtOnce with `bound`. False when one is missing.
  bool BindConditions(std::vector<PlainExpression::SlotBinding>& bindings);
  // A lone condition of two leaves, as BindConditions found them, and no else, with a branch that is one return or one
  // break: when the branch runs, it leaves the loop around the if. `if i == k { return i }`.
  bool exits_by_leaves() const { return of_leaves_ && exits_only_; }
  // Of such an if, its condition from the leaves that BindConditions found: 1 when it holds, 0 when not, and -1 when
  // RunAtOnce must test it.
  [[gnu::always_inline]] int TestBoundLeaves() const { return TestLeaves(); }
  // Of such an if, its branch once its condition held, as RunBranch runs it: the signal of the return or the break.
  BHS RunExit(bool& ran) {
    ran = true;
    const PlainStatement& exit = plain_.front();
    if (exit.kind == Plain::Break) return kBreakSignal;
    static_cast<ReturnValueNode*>(exit.node)->ReturnValueNode::init();
    return kReturnSignal;
  }

 protected:
  // A tick from its start, of one that cannot wait, runs it at once: it leaves the if as its end would, and its
  // children as the end of the block around it would.
  BHS runWhole() override;

 private:
  // How a statement of a branch runs in RunAtOnce, known as the if is built.
  enum class Plain : uint8_t { Instant, Return, Break, If, Loop };
  struct PlainStatement {
    Plain kind;
    BehaviorTreeNode* node;
  };
  BHS RunAtOnceByConditions(bool& ran, bool bound);
  BHS RunBranch(int position, bool& ran);
  // Of a lone condition that is a binary operator of two leaves, on two numbers, with the variables that
  // BindConditions found: 1 for true, 0 for false, and -1 for anything else, which the condition then tests. Two
  // values of nothing but their kinds and numbers are equal when those are, as the expression compares them.
  [[gnu::always_inline]] int TestLeaves() const {
    const DynVal& a = *left_;
    const DynVal& b = *right_;
    if (a.type() != DynVal::NUMBER || b.type() != DynVal::NUMBER) return -1;
    if (op_ == EnumBinaryOp::EQ || op_ == EnumBinaryOp::NQ) {
      const bool is_eq = op_ == EnumBinaryOp::EQ;
      if (a._num != b._num) return is_eq ? 0 : 1;
      const bool equal = a.is_bare() && b.is_bare()
                             ? a._num2 == b._num2 && a._num3 == b._num3 && a._num4 == b._num4 && a._num5 == b._num5
                             : a.IsEqual(b);
      return equal == is_eq ? 1 : 0;
    }
    PlainValue out;
    if (operators::Binary(op_, operators::Number(a.num()), operators::Number(b.num()), /*whole=*/false, out) !=
        operators::Outcome::Done) {
      return -1;
    }
    return operators::IsTrue(out.num) ? 1 : 0;
  }

  int curr_pos = -1;
  BehaviorTreeNode* selected = nullptr;
  // Conditions that are tested without a tick leave nothing to end: until a branch runs, neither does any child.
  bool tests_plainly_ = false;
  bool branch_ran_ = false;  // Since the children were last ended.
  bool cannot_wait_ = false;
  bool may_break_ = false;
  bool has_else_ = false;    // A condition and two branches.
  bool exits_only_ = false;  // A condition and one branch, a lone return or break.
  // The statements of the branches, one after another, and where each branch's begin, by the position of the branch
  // among the children, with one more for the end. Empty unless it cannot wait.
  std::vector<PlainStatement> plain_;
  std::vector<int> plain_begin_;
  // The leaves of a lone condition of a binary operator, as BindConditions found them.
  DynVal* left_ = nullptr;
  DynVal* right_ = nullptr;
  EnumBinaryOp op_{};
  bool of_leaves_ = false;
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
  // Its body holds, besides instant statements, returns of plain expressions, breaks, and ifs and loops that cannot
  // wait.
  bool cannot_wait() const { return cannot_wait_; }
  // A tick from its start of such a loop, as `run` gives it, but that what is not SUCCESS goes to Ended. Its init only
  // checks the count of its children, and RUNNING cannot come of such a loop. A plain loop that ran leaves only the
  // body to mark as not run, as its deinit would.
  [[gnu::always_inline]] BHS RunAtOnce() {
    if (BHS status = BHS::NONE; plain_ && plain_->Run(status)) [[likely]] {
      ran_plainly_ = true;
      currStatus = lastExecuteStatus = status;
      child(1).currStatus = BHS::NONE;
      return status;
    }
    return RunAtOnceByNodes();
  }
  // What the tick gives, after RunAtOnce gave other than SUCCESS: a break of the body ends the loop, with SUCCESS; a
  // return's signal, or FAILURE for a pass past the script's budget of steps, stays.
  BHS Ended(BHS status);

 private:
  BHS RunAtOnceByNodes();

  bool cannot_wait_ = false;

  std::unique_ptr<PlainLoop> plain_;  // When it is one.
  bool ran_plainly_ = false;          // The last run was the plain loop's alone, which ticked neither child.
};

class InvertNode : public BehaviorTreeDecoratorNode {
 public:
  BHS execute() override;
};

}  // namespace tql
