#include "script/runtime/calls/func_nodes.h"

#include <ranges>

#include "engine/base/engine_log.h"
#include "script/runtime/ast/ast_util.h"
#include "script/runtime/calls/func_ctx.h"
#include "script/runtime/interpreter.h"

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
  interp.BuildChildren(*this, [&] {
    if (AST* body = AST_Util::block(*decl)) interp.VisitStatements(*body);
  });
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

// The last parameter first, as from the stack.
[[gnu::always_inline]] inline void FuncNodeAST::TakeArguments(const PlainExpression::Operand* given) {
  const int last = parameter_count() - 1;
  for (int i = frame_prefix_ > 0 ? TakeKeptArguments(given) : 0; i <= last; ++i) {
    const auto& [name, is_ref] = parameters_[i];
    if (given && !given[last - i].value) {
      mem_.Set(name, TakeSlot(i, given[last - i]));
      continue;
    }
    // A value that the stack alone held is taken as it is, in place of the copy that nobody could tell from it; so is
    // a plain number or boolean that a variable holds, into a slot.
    DynVal* value = given ? given[last - i].value : Interpreter::instance().PopRef();
    if (PlainValue plain; given && !is_ref && TryPlain(*value, plain)) {
      mem_.Set(name, TakeSlot(i, PlainExpression::Plain(plain.kind, plain.num)));
      continue;
    }
    if (!is_ref && value->refs() > 0) value = value->ValueClone();
    mem_.Set(name, TempVal(value));
  }
}

// As many as it can of the parameters that the last call kept, in place; it lets go of the others. A slot that somebody
// else holds besides the node and its variables, as a value that the last call returned, is left to them.
[[gnu::always_inline]] inline int FuncNodeAST::TakeKeptArguments(const PlainExpression::Operand* given) {
  const int kept = std::exchange(kept_, 0);
  const int last = parameter_count() - 1;
  int taken = 0;
  for (; given && taken < kept; ++taken) {
    const PlainExpression::Operand& argument = given[last - taken];
    PlainValue plain{argument.plain_num, argument.plain_kind};
    if (argument.value && !TryPlain(*argument.value, plain)) break;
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
  // The others that hold only numbers stay as spares, which the next call's writes of the same names take.
  mem_.ClearFrom(kept, /*keep_spares=*/true);
  kept_ = kept;
}

BHS FuncNodeAST::RunWith(const PlainExpression::Operand* arguments) {
  TakeArguments(arguments);
  return RunTaken();
}

// The arguments are in the frame's slots already, as TakeKeptArguments would have written them.
BHS FuncNodeAST::RunWithInPlace() {
  kept_ = 0;
  return RunTaken();
}

// A function's body is no instant sequence, and keeps no count of held values (Interpreter::VisitStatements), so its
// init only sets its position.
BHS FuncNodeAST::RunTaken() {
  currentPosition = 0;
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
