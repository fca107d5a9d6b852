#include "script/runtime/calls/func_nodes.h"

#include <ranges>

#include "engine/base/engine_log.h"
#include "script/runtime/ast/ast_util.h"
#include "script/runtime/calls/func_ctx.h"
#include "script/runtime/calls/instant_functions.h"
#include "script/runtime/interpreter.h"
#include "script/runtime/nodes/branch_nodes.h"

namespace tql {

FuncNode::FuncNode(FuncCtx* fct) : fct(fct) {}

FuncNodeAST::FuncNodeAST(Ref<AST_FuncDecl> decl, FuncCtx* fct) : FuncNode(fct), decl(std::move(decl)) {}

FuncNodeAST::~FuncNodeAST() {
  engine::Guarded([this] {
    for (const auto& slots : frame_) {
      for (DynVal* slot : slots) slot->RefMod(kDrop);
    }
  });
}

const AST* FuncNodeAST::GetDeclArg(int i) const {
  const auto parameters = AST_Util::fparams(*decl);
  if (i < 0 || i >= std::ssize(parameters)) return nullptr;
  return dynamic_cast<const AST*>(parameters[i].get());
}

int FuncNodeAST::GetTotalArgsNum() const { return static_cast<int>(AST_Util::fparams(*decl).size()); }

int FuncNodeAST::GetDefaultArgsNum() const { return AST_Util::GetDefaultArgsNum(*decl); }

HashedName FuncNodeAST::GetName() const { return AST_Util::Name(*decl); }

std::string FuncNodeAST::inspect() const {
  return ::fmt::format("{}(<- x {})", GetName().ToString(), args_info.CountArgs());
}

void FuncNodeAST::Inflate() {
  parameters_.clear();
  for (const Ref<AST_Base>& record : AST_Util::fparams(*decl)) {
    const auto parameter = CheckedCast<AST_VarDecl>(record);
    parameters_.push_back({AST_Util::Name(*parameter), AST_Util::IsRef(*parameter)});
  }
  std::ranges::reverse(parameters_);
  parameter_count_ = static_cast<int>(parameters_.size());
  for (const auto& slots : std::exchange(frame_, decltype(frame_)(parameters_.size()))) {
    for (DynVal* slot : slots) slot->RefMod(kDrop);
  }
  for (auto& slots : frame_) {
    for (DynVal*& slot : slots) {
      slot = DynVal::New();
      slot->RefMod(kTake);
    }
  }

  Interpreter& interp = Interpreter::instance();
  std::vector<uint64_t> filled_first;  // As TakeArguments fills the scope.
  for (const Parameter& parameter : parameters_) filled_first.push_back(parameter.name.n);
  const Interpreter::BuildingScope scope(std::move(filled_first));
  interp.BuildChildren(*this, [&] { interp.VisitChildren(AST_Util::block(*decl)); });
  const auto is_straight = [](const Ref<BehaviorTreeNode>& statement) {
    const BehaviorTreeNode& node = *statement.get();
    if (node.is_instant()) return true;
    if (!node.is_scope()) return typeid(node) == typeid(ReturnValueNode);
    // A break outside a loop leaves the function with its signal, which its ticks give.
    if (typeid(node) == typeid(IfNode)) {
      return static_cast<const IfNode&>(node).cannot_wait() && !static_cast<const IfNode&>(node).may_break();
    }
    return typeid(node) == typeid(LoopNode) && static_cast<const LoopNode&>(node).cannot_wait();
  };
  straight_ = std::ranges::all_of(children, is_straight);
  straight_statements_.clear();
  for (const Ref<BehaviorTreeNode>& statement : children) {
    BehaviorTreeNode& node = *statement.get();
    StraightStatement& straight = straight_statements_.emplace_back(StraightStatement{.node = &node});
    if (typeid(node) == typeid(SetVarNode)) {
      PlainExpression& value = static_cast<SetVarNode&>(node).value();
      straight.kind = value.is_lone_number() ? Straight::SetNumber : Straight::SetVariable;
      if (value.is_lone_number()) straight.number = value.lone_number();
    } else if (node.is_instant()) {
      straight.kind = Straight::Instant;
    } else if (node.is_scope() && typeid(node) == typeid(IfNode)) {
      straight.kind = Straight::If;
    } else {
      straight.kind = node.is_scope() ? Straight::Loop : Straight::Return;
    }
  }
  leading_ = 0;
  for (const StraightStatement& statement : straight_statements_) {
    if (!straight_ || typeid(*this) != typeid(FuncNodeAST) || statement.kind != Straight::SetNumber) break;
    const uint64_t name = static_cast<const SetVarNode&>(*statement.node).name().n;
    const auto is_named = [name](const Parameter& parameter) { return parameter.name.n == name; };
    const auto sets_it = [&](const StraightStatement& earlier) {
      return static_cast<const SetVarNode&>(*earlier.node).name().n == name;
    };
    if (std::ranges::any_of(parameters_, is_named) ||
        std::any_of(straight_statements_.begin(), straight_statements_.begin() + leading_, sets_it)) {
      break;
    }
    ++leading_;
  }
  held_ = 0;
  instant_ = InstantFunctions::Of(decl, instant_holder_);
  frame_prefix_ = 0;
  if (typeid(*this) == typeid(FuncNodeAST)) {
    while (frame_prefix_ < parameter_count_ && !parameters_[frame_prefix_].is_ref) ++frame_prefix_;
  }
  kept_ = 0;
  inflated_ = true;
}

void FuncNodeAST::init() {
  Prepare();
  TakeArguments(nullptr);
  FuncNode::init();
}

InstantFunction::Outcome FuncNodeAST::RunInstant(const InstantFunction& function, const PlainExpression::Operand* given,
                                                 PlainValue& result) {
  std::array<InstantFunction::Value, InstantFunction::kMostVariables> arguments;
  for (int i = 0, count = function.parameter_count(); i < count; ++i) {
    if (!given[i].value) {
      arguments[i] = {given[i].plain_num, given[i].plain_kind};
      if (!InstantFunction::IsPlain(arguments[i].kind)) return InstantFunction::Outcome::GaveUp;
    } else if (!InstantFunction::TryPlain(*given[i].value, arguments[i])) {
      return InstantFunction::Outcome::GaveUp;
    }
  }
  return function.Run(arguments.data(), result);
}

bool FuncNodeAST::RunInstantly(const PlainExpression::Operand* given, PlainValue* taken, bool* gave) {
  if (!runs_at_once()) return false;
  Interpreter& interp = Interpreter::instance();
  InstantFunction::Value result;
  if (given) {
    const InstantFunction::Outcome outcome = RunInstant(*instant_, given, result);
    if (outcome == InstantFunction::Outcome::GaveUp) return false;
    currStatus = lastExecuteStatus = BHS::SUCCESS;
    if (outcome != InstantFunction::Outcome::OneValue) return true;
    if (taken) {
      *taken = result;
      *gave = true;
    } else {
      interp.PushValue(DynVal::NewPlain(result.kind, result.num));
    }
    return true;
  }
  const int count = parameter_count_;
  if (interp.stack.Count() < count) return false;
  Interpreter::StackValue* const stacked = interp.stack.end() - count;
  std::array<InstantFunction::Value, InstantFunction::kMostVariables> arguments;
  for (int i = 0; i < count; ++i) {
    if (!InstantFunction::TryPlain(*stacked[i].dv, arguments[i])) return false;
  }
  const InstantFunction::Outcome outcome = instant_->Run(arguments.data(), result);
  if (outcome == InstantFunction::Outcome::GaveUp) return false;
  currStatus = lastExecuteStatus = BHS::SUCCESS;
  const bool gives_result = outcome == InstantFunction::Outcome::OneValue;
  // The first argument, when only the stack holds it, takes the result in place, with the tags of a new value.
  DynVal* first = count > 0 ? stacked[0].dv : nullptr;
  const bool in_place =
      gives_result && first && first->refs() == 1 && first->TryOverwriteWithPlain(result.kind, result.num);
  for (int i = in_place ? 1 : 0; i < count; ++i) interp.PopValue();
  if (in_place) {
    stacked[0].func_ctx = interp.func_ctx_stack.PeekOrNull();
    stacked[0].node_ctx = interp.node_ctx_stack.PeekOrNull();
  } else if (gives_result) {
    interp.PushValue(DynVal::NewPlain(result.kind, result.num));
  }
  return true;
}

// The last parameter first, as from the stack. Gives how many of the first variables are then slots of the frame.
[[gnu::always_inline]] inline int FuncNodeAST::TakeArguments(const PlainExpression::Operand* given) {
  const int last = parameter_count() - 1;
  int framed = frame_prefix_ > 0 ? TakeKeptArguments(given) : 0;
  for (int i = framed; i <= last; ++i) {
    const auto& [name, is_ref] = parameters_[i];
    if (given && !given[last - i].value) {
      mem_.Set(name, TakeSlot(i, given[last - i]));
      if (framed == i && i < frame_prefix_) framed = i + 1;
      continue;
    }
    // A value that the stack alone held is taken as it is, in place of the copy that nobody could tell from it; so is
    // a plain number or boolean that a variable holds, into a slot.
    DynVal* value = given ? given[last - i].value : Interpreter::instance().PopRef();
    if (InstantFunction::Value plain; given && !is_ref && InstantFunction::TryPlain(*value, plain)) {
      mem_.Set(name, TakeSlot(i, PlainExpression::Plain(plain.kind, plain.num)));
      if (framed == i && i < frame_prefix_) framed = i + 1;
      continue;
    }
    if (!is_ref && value->refs() > 0) value = value->ValueClone();
    mem_.Set(name, TempVal(value));
  }
  // Two parameters of one name share a variable.
  return std::min(framed, static_cast<int>(mem_.live()));
}

// As many as it can of the parameters that the last call kept, in place; it lets go of the others. A slot that somebody
// else holds besides the node and its variables, as a value that the last call returned, is left to them.
[[gnu::always_inline]] inline int FuncNodeAST::TakeKeptArguments(const PlainExpression::Operand* given) {
  const int kept = std::exchange(kept_, 0);
  held_ = 0;
  const int last = parameter_count() - 1;
  int taken = 0;
  for (; given && taken < kept; ++taken) {
    const PlainExpression::Operand& argument = given[last - taken];
    InstantFunction::Value plain{argument.plain_num, argument.plain_kind};
    if (argument.value && !InstantFunction::TryPlain(*argument.value, plain)) break;
    // The frame's other slot, when somebody holds the first, as the value that the last call returned.
    DynVal* slot = mem_.At(taken);
    if (slot->refs() == 2) [[likely]] {
      if (!slot->TryOverwriteWithPlain(plain.kind, plain.num)) break;
      continue;
    }
    DynVal* other = frame_[taken][frame_[taken][0] == slot ? 1 : 0];
    if (other->refs() != 1 || !other->TryOverwriteWithPlain(plain.kind, plain.num)) break;
    mem_.ReplaceAt(taken, other);
  }
  if (mem_.live() != static_cast<size_t>(taken)) mem_.ClearFrom(taken, /*keep_spares=*/true);
  return taken;
}

// The parameters that are in slots of the frame stay, and the other variables go.
void FuncNodeAST::EndFrame() {
  int kept = 0;
  const int most = std::min(frame_prefix_, static_cast<int>(mem_.live()));
  while (kept < most && IsFrameSlot(kept, mem_.At(kept))) ++kept;
  EndFrame(kept);
}

// The same, when it is known how many of the first variables are slots of the frame. The others that hold only numbers
// stay as spares, which the next call's writes of the same names take.
void FuncNodeAST::EndFrame(int framed) {
  mem_.ClearFrom(framed, /*keep_spares=*/true);
  kept_ = framed;
  held_ = 0;
}

// Apart, so that the end of a run that holds its locals carries none of its frame.
[[gnu::noinline]] void FuncNodeAST::EndFrameApart(int framed) { EndFrame(framed); }

[[gnu::always_inline]] inline void FuncNodeAST::EndStraightFrame(int framed) {
  const int live = static_cast<int>(mem_.live());
  if (leading_ == 0) return EndFrame(framed);
  if (framed != parameter_count_ || live != framed + leading_) return EndFrameApart(framed);
  for (int slot = framed; slot < live; ++slot) {
    if (const DynVal* local = mem_.At(slot); local->refs() != 1 || !local->is_bare()) return EndFrameApart(framed);
  }
  kept_ = framed;
  held_ = leading_;
}

BHS FuncNodeAST::RunWith(const PlainExpression::Operand* arguments) {
  if (straight()) return RunStraight(arguments);
  TakeArguments(arguments);
  return RunTaken();
}

// The arguments are in the frame's slots already, as TakeKeptArguments would have written them.
BHS FuncNodeAST::RunWithInPlace() {
  if (straight()) return RunStraightInPlace();
  if (std::exchange(held_, 0) > 0) mem_.ClearFrom(kept_, /*keep_spares=*/true);
  kept_ = 0;
  return RunTaken();
}

BHS FuncNodeAST::RunTaken() {
  try {
    FuncNode::init();
  } catch (const SignalException& thrown) {
    return thrown.signal;
  }
  return Resume();
}

BHS FuncNodeAST::Resume() {
  try {
    const BHS status = FuncNodeAST::execute();
    if (IsSignal(status)) return status;
    currStatus = lastExecuteStatus = status;
    if (status == BHS::RUNNING) return status;
    FuncNodeAST::deinit();
    return currStatus;
  } catch (const SignalException& thrown) {
    return thrown.signal;
  }
}

// As the tick would run, and end, a body that cannot wait: each statement's init, and then the end of its run, which
// leaves each of them NONE as the end of the body would. A return's init gives its value, and its execute only the
// signal that ends the body there. A loop that cannot wait runs as its tick would, and only a pass past the budget of
// steps makes it fail, and the body with it; a return from its body ends the body there, as does one from an if that
// cannot wait, which runs as its tick would. None of them has anything to defer.
BHS FuncNodeAST::RunStraight(const PlainExpression::Operand* arguments) {
  return RunStraightFramed(TakeArguments(arguments));
}

namespace {

// Apart from the run of the statements, of a loop that cannot wait and that neither ended nor returned: what its tick
// gives, SUCCESS after a break.
[[gnu::noinline]] BHS LoopEnded(LoopNode& loop, BHS status) {
  status = loop.Ended(status);
  loop.currStatus = BHS::NONE;
  return status;
}

// Of an if that cannot wait, apart too, as the loops of the statements run mostly.
[[gnu::noinline]] BHS RunIf(IfNode& node) {
  bool ran = false;
  return node.RunAtOnce(ran);
}

}  // namespace

// Only the arguments set the variables' slots: instant statements write the variables' content in place.
BHS FuncNodeAST::RunStraightFramed(int framed) {
  BHS status = BHS::SUCCESS;
  currentPosition = 0;
  {
    const Interpreter& interp = Interpreter::instance();
    const Interpreter::InScope scope(mem_);
    try {
      RunStraightStatements(interp, status);
    } catch (...) {
      cut_short_ = true;
      throw;
    }
  }
  currStatus = lastExecuteStatus = status;
  EndStraightFrame(framed);
  return status;
}

[[gnu::always_inline]] inline void FuncNodeAST::RunStraightStatements(const Interpreter& interp, BHS& status) {
  for (const StraightStatement& statement : straight_statements_) {
    BehaviorTreeNode& node = *statement.node;
    switch (statement.kind) {
      case Straight::SetNumber:
        static_cast<SetVarNode&>(node).SetTo(PlainExpression::Plain(statement.number.kind, statement.number.num), mem_);
        node.lastExecuteStatus = BHS::SUCCESS;
        continue;
      case Straight::SetVariable:
        static_cast<SetVarNode&>(node).InitIn(interp, mem_);
        node.lastExecuteStatus = BHS::SUCCESS;
        continue;
      case Straight::Instant:
        node.init();
        node.lastExecuteStatus = BHS::SUCCESS;
        continue;
      case Straight::Loop:
        status = static_cast<LoopNode&>(node).RunAtOnce();
        node.currStatus = BHS::NONE;
        if (status == BHS::SUCCESS) [[likely]]
          continue;
        if (status == kReturnSignal) {
          status = BHS::SUCCESS;
          break;
        }
        status = LoopEnded(static_cast<LoopNode&>(node), status);
        if (status == BHS::SUCCESS) continue;
        break;
      case Straight::If:
        status = RunIf(static_cast<IfNode&>(node));
        if (status == BHS::SUCCESS) continue;
        if (status == kReturnSignal) status = BHS::SUCCESS;
        break;
      case Straight::Return: static_cast<ReturnValueNode&>(node).ReturnValueNode::init(); break;
    }
    break;
  }
}

// Both slots are still seen by others: the first is left to them, and a new value takes its place.
DynVal* FuncNodeAST::TakeNewSlot(int parameter, const PlainExpression::Operand& plain) {
  DynVal*& slot = frame_[parameter][0];
  slot->RefMod(kDrop);
  slot = DynVal::NewPlain(plain.plain_kind, plain.plain_num);
  slot->RefMod(kTake);
  return slot;
}

[[gnu::always_inline]] inline BHS FuncNodeAST::RunBody() {
  try {
    return runInOrder(currentPosition);
  } catch (const SignalException& thrown) {
    return thrown.signal;
  } catch (...) {
    cut_short_ = true;
    throw;
  }
}

// After a return the position stays, so that the end of the function ends the block that was left. A function that
// ends in its tick is ended at once, within the scope that its body ran in: its deinit, which follows, then only
// forgets its variables.
BHS FuncNodeAST::execute() {
  const Interpreter::InScope scope(mem_);
  BHS status = RunBody();
  if (status == kReturnSignal) status = BHS::SUCCESS;
  if (status == BHS::RUNNING || IsSignal(status)) return status;
  currStatus = lastExecuteStatus = status;
  EndBody();
  ended_ = true;
  return status;
}

void FuncNodeAST::deinit() {
  if (!std::exchange(ended_, false)) {
    const Interpreter::InScope scope(mem_);
    EndBody();
  }
  EndFrame();
}

// As the end of a sequence, last first. The end before left every statement NONE, and a run goes no further than its
// position, so only those up to it can have run since, unless an error cut a run short in between.
void FuncNodeAST::EndBody() {
  const Ref<BehaviorTreeNode>* const first = children.data();
  const int ran = std::min(currentPosition + 1, count());
  if (ran > currentPosition) {  // It stopped at a statement, which may be running.
    BehaviorTreeNode& last = *first[currentPosition].get();
    if (last.currStatus == BHS::RUNNING) {
      last.deinit();
      last.currStatus = BHS::SUCCESS;
    }
  }
  const Ref<BehaviorTreeNode>* statement = first + (std::exchange(cut_short_, false) ? count() : ran);
  while (statement != first) (--statement)->get()->deferIfRan();
}

FuncNodeLambda::FuncNodeLambda(const Ref<AST_LambdaDecl>& decl, FuncCtx* fct) : FuncNodeAST(decl, fct) {}

std::string FuncNodeLambda::inspect() const {
  return ::fmt::format("{} use {}x =", GetName().ToString(), decl.As<AST_LambdaDecl>()->useparams.size());
}

void FuncNodeLambda::init() {
  mem_.CopyFrom(fct->mem);
  FuncNodeAST::init();
}

FuncNodeBind::FuncNodeBind(Ref<FuncBindSymbol> symb, FuncCtx* fct) : FuncNode(fct), symb_(std::move(symb)) {
  children.push_back(symb_->CreateNode());
}

HashedName FuncNodeBind::GetName() const { return symb_->name; }

std::string FuncNodeBind::inspect() const {
  return ::fmt::format("{}(<- x {}) ", GetName().ToString(), args_info.CountArgs());
}

void FuncNodeBind::init() {
  if (args_info.CountArgs() > symb_->args().Count()) Fail("Too many args for func {}", GetName().ToString());
  FuncNode::init();
}

}  // namespace tql
