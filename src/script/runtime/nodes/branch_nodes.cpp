/*
 * Runs the blocks that choose among their children or tick them side by side. What a block must
 * remember between ticks is in its own fields or its children's statuses, so a waiting child is
 * taken up again at the next tick. Conditions go through Test, and parallel branches through
 * runBranch, which gives each a context of its own on the value stack. Signals climb through these
 * blocks as statuses, except that a loop ends on a break. The scopes here end and defer their
 * children through ScopeNode::deinit.
 */
#include "script/runtime/nodes/branch_nodes.h"

#include <algorithm>
#include <typeinfo>

#include "script/runtime/interpreter.h"
#include "script/runtime/nodes/builtin_nodes.h"
#include "script/runtime/nodes/plain_expressions.h"
#include "script/runtime/nodes/sequence_nodes.h"

namespace tql {

using enum BHS;

namespace {

// Ticks a condition and takes its value, or tests a plain expression straight away.
BHS Test(BehaviorTreeNode& condition, bool& value) {
  // An expression is tested without a tick. A ticked condition pushes its value, which is there to
  // pop only on SUCCESS; on any other status `value` is left as it was, so callers must look at
  // the status first.
  if (condition.is_expression()) {
    value = static_cast<ExprNode&>(condition).Test();
    return SUCCESS;
  }
  const BHS status = condition.run();
  if (status == SUCCESS) value = Interpreter::instance().PopValue()->bval();
  return status;
}

}  // namespace

bool ParallelBaseNode::isUnfinished(const BehaviorTreeNode& branch) {
  return branch.currStatus == NONE || branch.currStatus == RUNNING;
}

BHS ParallelBaseNode::runBranch(BehaviorTreeNode& branch) {
  Interpreter& interp = Interpreter::instance();
  interp.PushValueNodeCtx(&branch);
  // A signal thrown below comes back as a status, so the context is closed for it as well. Its
  // values must be passed out before that, while the context is still open.
  const BHS status = branch.runCatchingSignals();
  if (IsSignal(status)) interp.PassValuesOutOfNodeCtx();
  interp.PopValueNodeCtx();
  return status;
}

void ParallelBaseNode::deinit() {
  // A branch may be cut short in the middle of an expression.
  for (int i = 0; i < count(); ++i) {
    // Must come before ScopeNode::deinit, which takes every child out of RUNNING and so hides
    // which branches were cut short.
    if (child(i).currStatus == RUNNING) Interpreter::instance().PopNodeCtxValues(&child(i));
  }
  ScopeNode::deinit();
}

BHS ParallelNode::execute() {
  for (int i = 0; i < count(); ++i) {
    if (!isUnfinished(child(i))) continue;
    // Later branches are not ticked once one has ended: if the second of three fails, the third is
    // skipped and the block fails.
    if (const BHS status = runBranch(child(i)); status != RUNNING) return status;
  }
  return RUNNING;
}

void ParallelNode::addChild(Ref<BehaviorTreeNode> node) {
  // The first branch to end ends the block, so a defer statement has to count as still running.
  if (const auto deferred = node.As<DeferNode>()) deferred->result = RUNNING;
  ScopeNode::addChild(std::move(node));
}

BHS ParallelAllNode::execute() {
  BHS result = SUCCESS;
  for (int i = 0; i < count(); ++i) {
    // A branch that has succeeded is not ticked again while the others are waiting.
    if (!isUnfinished(child(i))) continue;
    const BHS status = runBranch(child(i));
    if (status == FAILURE || IsSignal(status)) return status;
    if (status == RUNNING) result = RUNNING;
  }
  return result;
}

BHS PriorityNode::execute() {
  if (children.empty()) return SUCCESS;
  // -1 stands for a search not yet begun and becomes 0. After a RUNNING child the position stays,
  // so the next tick resumes there and does not try the earlier children again.
  for (currentPosition = std::max(currentPosition, 0); currentPosition < count(); ++currentPosition) {
    if (const BHS status = child(currentPosition).run(); status != FAILURE) return status;
  }
  currentPosition = -1;
  return FAILURE;
}

void PriorityNode::addChild(Ref<BehaviorTreeNode> node) {
  // With FAILURE the search moves on past a defer statement instead of choosing it.
  if (const auto deferred = node.As<DeferNode>()) deferred->result = FAILURE;
  ScopeNode::addChild(std::move(node));
}

std::string IfNode::inspect() const { return ::fmt::format("<- {}x", curr_pos + 1); }

void IfNode::init() {
  verifyChildCount(count() >= 2);
  curr_pos = 0;
  selected = nullptr;
}

BHS IfNode::execute() {
  // Once a branch is selected it stays so between ticks, and a waiting body does not have its
  // condition tested again.
  while (!selected) {
    if (curr_pos == count()) return SUCCESS;
    // Conditions and bodies come in pairs, so only an `else` can be met at the last index. With 5
    // children, two conditions that do not hold bring curr_pos to 4, the else; with 4 children
    // they bring it to the count, and the if succeeds with nothing run.
    if (curr_pos == count() - 1) {
      selected = &child(curr_pos);
      break;
    }
    bool value = false;
    if (const BHS status = Test(child(curr_pos), value); status != SUCCESS) return status;
    if (value) {
      selected = &child(curr_pos + 1);
    } else {
      curr_pos += 2;
    }
  }
  // Set before the tick, so that deinit ends the children even when the branch is cut short.
  branch_ran_ = true;
  return selected->tick();
}

void IfNode::deinit() {
  if (tests_plainly_ && !branch_ran_) return;
  ScopeNode::deinit();
  branch_ran_ = false;
}

void IfNode::built() {
  tests_plainly_ = true;
  for (int i = 0; i + 1 < count(); i += 2) tests_plainly_ &= child(i).is_expression();
  MarkRunsWhole();
}

// Conditions that are tested without a tick are tested before anything else: with none that holds and no else, the if
// is over, with nothing run to end.
BHS IfNode::runWhole() {
  IfNode::init();
  if (tests_plainly_) {
    const int last = count() - 1;
    while (curr_pos < last && !static_cast<ExprNode&>(child(curr_pos)).Test()) curr_pos += 2;
    if (curr_pos == count()) return currStatus = lastExecuteStatus = SUCCESS;
    // At `last` the child is the else itself; otherwise the body follows its condition, so a
    // curr_pos of 2 selects child 3.
    selected = &child(curr_pos == last ? last : curr_pos + 1);
    branch_ran_ = true;
    // If the branch answers RUNNING, Settle does not call deinit, and the next tick goes on in
    // execute with `selected` already set.
    return Settle(selected->tick(), [this] { IfNode::deinit(); });
  }
  return Settle(IfNode::execute(), [this] { IfNode::deinit(); });
}

// The condition is tested in every tick, even while the body is waiting. Each pass is a step of the script's budget.
BHS LoopNode::execute() {
  BehaviorTreeNode& condition = child(0);
  BehaviorTreeNode& body = child(1);
  Interpreter& interp = Interpreter::instance();
  for (;;) {
    bool value = false;
    if (const BHS status = Test(condition, value); status != SUCCESS) return status;
    if (!value) return SUCCESS;
    // Without this limit, a loop whose parts never wait could hold the tick forever. When Step
    // refuses, the loop fails.
    if (!interp.Step()) return FAILURE;

    // A break may be returned or thrown, and catching it here brings both to one status.
    const BHS status = body.is_instant() ? body.runInstant() : body.runCatchingSignals();
    if (status == kBreakSignal) break;
    if (status != SUCCESS) return status;
  }
  // A break leaves the nodes that it passed as they were, perhaps RUNNING, so both children are
  // ended and deferred here before the loop succeeds.
  condition.stop();
  body.stop();
  return SUCCESS;
}

BHS InvertNode::execute() {
  const BHS status = child(0).run();
  if (status == SUCCESS) return FAILURE;
  // RUNNING and signals pass through unchanged.
  return status == FAILURE ? SUCCESS : status;
}

}  // namespace tql
