#include "script/runtime/nodes/sequence_nodes.h"

#include "script/runtime/interpreter.h"

namespace tql {

using enum BHS;

// In its first tick a node is not RUNNING yet, so stopping it then defers nothing. Only the monitors show that. The
// nodes that restart end as a sequence does, which `stop` then does without asking their kind.
namespace {

// Apart, for a block of many statements, whose loop over them then stays as the sequence's own end has it.
[[gnu::noinline]] void EndAsSequence(SequentialNode& node) { node.SequentialNode::deinit(); }

}  // namespace

template <bool kInLine>
BHS SequentialNode::restart() {
  currentPosition = 0;
  if (currStatus == RUNNING) {
    if constexpr (kInLine) {
      SequentialNode::deinit();
    } else {
      EndAsSequence(*this);
    }
  }
  deferIfRan();
  return RUNNING;
}

void SequentialNode::built() {
  const auto instant = [](const Ref<BehaviorTreeNode>& statement) { return statement->is_instant(); };
  const bool plain = typeid(*this) == typeid(SequentialNode);
  MarkInstant(plain && std::ranges::all_of(children, instant));
  MarkRunsWhole(plain && !is_instant());
}

BHS SequentialNode::runWhole() {
  SequentialNode::init();
  return Settle(SequentialNode::execute(), [this] { SequentialNode::deinit(); });
}

BHS SequentialNode_::execute() {
  const BHS status = runInOrder(currentPosition);
  return status == FAILURE ? SUCCESS : status;
}

BHS EvalNode::execute() {
  const BHS status = runInOrder(currentPosition);
  if (status != SUCCESS && status != FAILURE) return status;
  Interpreter::instance().PushValue(DynVal::NewBool(status == SUCCESS));
  return SUCCESS;
}

BHS ForeverNode::execute() {
  const auto tick = [](BehaviorTreeNode& statement) { return statement.runCatchingSignals(); };
  const BHS status = runInOrderBy(currentPosition, tick);
  if (status == kBreakSignal) return SUCCESS;  // The position stays, so that deinit ends the block that was left.
  if (status == RUNNING || status == kReturnSignal) return status;
  currStatus = RUNNING;
  return restart();
}

// A statement that answers NONE has not begun: the pass waits a tick and starts again from the first.
BHS MonitorSuccessNode::execute() {
  const BHS status = runInOrder(currentPosition);
  if (status == NONE) {
    currentPosition = 0;
    return RUNNING;
  }
  return status == FAILURE ? restart<true>() : status;
}

BHS MonitorFailureNode::execute() {
  const BHS status = runInOrder(currentPosition);
  if (status == NONE) {
    currentPosition = 0;
    return RUNNING;
  }
  if (status == SUCCESS) return restart<true>();
  return status == FAILURE ? SUCCESS : status;
}

// A statement that is still running after its tick is not waited for, and what it holds on the value stack goes.
void DeferNode::defer() {
  Interpreter& interp = Interpreter::instance();
  const int base = interp.stack.Count();
  for (int i = 0; i < count(); ++i) {
    const BHS status = child(i).run();
    if (IsSignal(status)) throw SignalException{status};
    if (interp.stack.Count() > base) interp.DropValuesTo(base);
  }
  deferChildren(count());
}

}  // namespace tql
