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
  const BHS status = branch.runCatchingSignals();
  if (IsSignal(status)) interp.PassValuesOutOfNodeCtx();
  interp.PopValueNodeCtx();
  return status;
}

void ParallelBaseNode::deinit() {
  // A branch may be cut short in the middle of an expression.
  for (int i = 0; i < count(); ++i) {
    if (child(i).currStatus == RUNNING) Interpreter::instance().PopNodeCtxValues(&child(i));
  }
  ScopeNode::deinit();
}

BHS ParallelNode::execute() {
  for (int i = 0; i < count(); ++i) {
    if (!isUnfinished(child(i))) continue;
    if (const BHS status = runBranch(child(i)); status != RUNNING) return status;
  }
  return RUNNING;
}

void ParallelNode::addChild(Ref<BehaviorTreeNode> node) {
  if (const auto deferred = node.As<DeferNode>()) deferred->result = RUNNING;
  ScopeNode::addChild(std::move(node));
}

BHS ParallelAllNode::execute() {
  BHS result = SUCCESS;
  for (int i = 0; i < count(); ++i) {
    if (!isUnfinished(child(i))) continue;
    const BHS status = runBranch(child(i));
    if (status == FAILURE || IsSignal(status)) return status;
    if (status == RUNNING) result = RUNNING;
  }
  return result;
}

BHS PriorityNode::execute() {
  if (children.empty()) return SUCCESS;
  for (currentPosition = std::max(currentPosition, 0); currentPosition < count(); ++currentPosition) {
    if (const BHS status = child(currentPosition).run(); status != FAILURE) return status;
  }
  currentPosition = -1;
  return FAILURE;
}

void PriorityNode::addChild(Ref<BehaviorTreeNode> node) {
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
  while (!selected) {
    if (curr_pos == count()) return SUCCESS;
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
  plain_.clear();
  plain_begin_.assign(count() + 1, 0);
  may_break_ = false;
  cannot_wait_ = tests_plainly_ && count() >= 2;
  for (int i = 1; cannot_wait_ && i <= count(); ++i) {
    plain_begin_[i] = static_cast<int>(plain_.size());
    const bool is_branch = i < count() && (i % 2 == 1 || i == count() - 1);
    if (!is_branch) continue;
    BehaviorTreeNode& branch = child(i);
    if (typeid(branch) != typeid(SequentialNode)) {
      cannot_wait_ = false;
      break;
    }
    for (const Ref<BehaviorTreeNode>& statement : static_cast<SequentialNode&>(branch).children) {
      BehaviorTreeNode& node = *statement.get();
      Plain kind = Plain::Instant;
      // Blocks first, as the names of types are compared by their texts.
      if (node.is_instant()) {
        kind = Plain::Instant;
      } else if (!node.is_scope() && typeid(node) == typeid(ReturnValueNode)) {
        kind = Plain::Return;
      } else if (!node.is_scope() && typeid(node) == typeid(BreakNode)) {
        kind = Plain::Break;
        may_break_ = true;
      } else if (node.is_scope() && typeid(node) == typeid(IfNode) && static_cast<IfNode&>(node).cannot_wait()) {
        kind = Plain::If;
        may_break_ |= static_cast<IfNode&>(node).may_break();
      } else if (node.is_scope() && typeid(node) == typeid(LoopNode) && static_cast<LoopNode&>(node).cannot_wait()) {
        kind = Plain::Loop;
      } else {
        cannot_wait_ = false;
        break;
      }
      plain_.push_back({kind, &node});
    }
  }
  if (!cannot_wait_) {
    plain_.clear();
    plain_begin_.clear();
    may_break_ = false;
  }
  has_else_ = count() == 3;
  exits_only_ = cannot_wait_ && count() == 2 && plain_.size() == 1 &&
                (plain_[0].kind == Plain::Return || plain_[0].kind == Plain::Break);
  MarkRunsWhole(cannot_wait_);
}

// Its init, execute and deinit would leave each child NONE once it ends, and a return or a break from a branch leaves
// the if as it was, its end to the block around it.
BHS IfNode::runWhole() {
  bool ran = false;
  const BHS status = RunAtOnce(ran);
  if (IsSignal(status)) [[unlikely]]
    return status;
  return currStatus = lastExecuteStatus = status;
}

bool IfNode::BindConditions(std::vector<PlainExpression::SlotBinding>& bindings) {
  for (int i = 0; i + 1 < count(); i += 2) {
    if (!static_cast<ExprNode&>(child(i)).Bind()) return false;
  }
  for (int i = 0; i + 1 < count(); i += 2) static_cast<ExprNode&>(child(i)).AddSlotBindings(bindings);
  PlainExpression::BoundLeaf left{};
  PlainExpression::BoundLeaf right{};
  of_leaves_ = count() <= 3 && static_cast<ExprNode&>(child(0)).expression().BoundLeaves(op_, left, right);
  if (!of_leaves_) return true;
  left_ = left.value;
  right_ = right.value;
  if (left.slot >= 0) bindings.push_back({&left_, static_cast<size_t>(left.slot)});
  if (right.slot >= 0) bindings.push_back({&right_, static_cast<size_t>(right.slot)});
  return true;
}

// The conditions are tested in order as execute tests them, and the branch's statements run as its tick would run
// them; the if and its branch are then left NONE, as the end of the block around them leaves them.
BHS IfNode::RunAtOnceByConditions(bool& ran, bool bound) {
  const int last = count() - 1;
  for (int i = 0; i < last; i += 2) {
    auto& condition = static_cast<ExprNode&>(child(i));
    if (bound ? condition.TestBound() : condition.Test()) return RunBranch(i + 1, ran);
  }
  return count() % 2 == 1 ? RunBranch(last, ran) : SUCCESS;
}

BHS IfNode::RunBranch(int position, bool& ran) {
  ran = true;
  const PlainStatement* const end = plain_.data() + plain_begin_[position + 1];
  for (const PlainStatement* statement = plain_.data() + plain_begin_[position]; statement != end; ++statement) {
    BehaviorTreeNode& node = *statement->node;
    switch (statement->kind) {
      case Plain::Instant:
        node.init();
        node.lastExecuteStatus = SUCCESS;
        continue;
      case Plain::Return: static_cast<ReturnValueNode&>(node).ReturnValueNode::init(); return kReturnSignal;
      case Plain::Break: return kBreakSignal;
      case Plain::If: {
        bool inner_ran = false;
        if (const BHS status = static_cast<IfNode&>(node).RunAtOnce(inner_ran); status != SUCCESS) return status;
        continue;
      }
      case Plain::Loop: {
        auto& loop = static_cast<LoopNode&>(node);
        BHS status = loop.RunAtOnce();
        if (status != SUCCESS) status = loop.Ended(status);
        node.currStatus = NONE;
        if (status != SUCCESS) return status;
        continue;
      }
    }
  }
  return SUCCESS;
}

LoopNode::LoopNode() = default;

LoopNode::~LoopNode() = default;

void LoopNode::built() {
  plain_ = count() == 2 ? PlainLoop::Of(child(0), child(1)) : nullptr;
  cannot_wait_ = false;
  if (count() != 2 || !child(0).is_expression()) return;
  BehaviorTreeNode& body = child(1);
  if (body.is_instant()) {
    cannot_wait_ = true;
    return;
  }
  if (typeid(body) != typeid(SequentialNode)) return;
  const auto cannot_wait = [](const Ref<BehaviorTreeNode>& statement) {
    const BehaviorTreeNode& node = *statement.get();
    if (node.is_instant()) return true;
    if (!node.is_scope()) return typeid(node) == typeid(ReturnValueNode) || typeid(node) == typeid(BreakNode);
    if (typeid(node) == typeid(IfNode)) return static_cast<const IfNode&>(node).cannot_wait();
    return typeid(node) == typeid(LoopNode) && static_cast<const LoopNode&>(node).cannot_wait();
  };
  cannot_wait_ = std::ranges::all_of(static_cast<SequentialNode&>(body).children, cannot_wait);
}

// The condition is tested in every tick, even while the body is waiting. Each pass is a step of the script's budget.
BHS LoopNode::execute() {
  BehaviorTreeNode& condition = child(0);
  BehaviorTreeNode& body = child(1);
  Interpreter& interp = Interpreter::instance();
  ran_plainly_ = plain_ != nullptr;
  for (;;) {
    if (BHS status = NONE; plain_ && plain_->Run(status)) {
      if (status == kBreakSignal) break;
      return status;
    }
    ran_plainly_ = false;
    bool value = false;
    if (const BHS status = Test(condition, value); status != SUCCESS) return status;
    if (!value) return SUCCESS;
    if (!interp.Step()) return FAILURE;

    const BHS status = body.is_instant() ? body.runInstant() : body.runCatchingSignals();
    if (status == kBreakSignal) break;
    if (status != SUCCESS) return status;
  }
  condition.stop();
  body.stop();
  return SUCCESS;
}

BHS LoopNode::RunAtOnceByNodes() {
  const BHS status = LoopNode::execute();
  if (IsSignal(status)) return status;
  currStatus = lastExecuteStatus = status;
  LoopNode::deinit();
  return currStatus;
}

BHS LoopNode::Ended(BHS status) {
  if (status != kBreakSignal) return status;
  child(0).stop();
  child(1).stop();
  currStatus = lastExecuteStatus = SUCCESS;
  LoopNode::deinit();
  return SUCCESS;
}

// Its condition was only tested, and its body left as its ticks would: unless the body waits, an end of the two only
// marks the body as not run.
void LoopNode::deinit() {
  if (!ran_plainly_ || child(1).currStatus == RUNNING) return ScopeNode::deinit();
  child(1).currStatus = NONE;
}

BHS InvertNode::execute() {
  const BHS status = child(0).run();
  if (status == SUCCESS) return FAILURE;
  return status == FAILURE ? SUCCESS : status;
}

}  // namespace tql
