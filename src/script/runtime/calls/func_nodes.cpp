#include "script/runtime/calls/func_nodes.h"

#include <ranges>

#include "engine/base/engine_log.h"
#include "script/runtime/ast/ast_util.h"
#include "script/runtime/calls/func_ctx.h"
#include "script/runtime/calls/instant_functions.h"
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
  interp.BuildChildren(*this, [&] { interp.VisitChildren(AST_Util::block(*decl)); });
  deferring_.clear();
  for (const Ref<BehaviorTreeNode>& statement : children | std::views::reverse) {
    if (!statement->is_instant() && !dynamic_cast<const ScopeNode*>(statement.get())) {
      deferring_.push_back(statement.get());
    }
  }
  instant_ = InstantFunctions::Of(decl, instant_holder_);
  inflated_ = true;
}

void FuncNodeAST::init() {
  Prepare();
  TakeArguments(nullptr);
  FuncNode::init();
}

bool FuncNodeAST::RunInstantly(const PlainExpression::Operand* given, PlainValue* taken, bool* gave) {
  if (!runs_at_once()) return false;
  Interpreter& interp = Interpreter::instance();
  const int count = parameter_count_;
  if (!given && interp.stack.Count() < count) return false;
  Interpreter::StackValue* const stacked = given ? nullptr : interp.stack.end() - count;
  std::array<InstantFunction::Value, InstantFunction::kMostVariables> arguments;
  for (int i = 0; i < count; ++i) {
    if (given && !given[i].value) {
      arguments[i] = {given[i].plain_num, given[i].plain_kind};
      if (!InstantFunction::IsPlain(arguments[i].kind)) return false;
    } else if (!InstantFunction::TryPlain(given ? *given[i].value : *stacked[i].dv, arguments[i])) {
      return false;
    }
  }
  InstantFunction::Value result;
  const InstantFunction::Outcome outcome = instant_->Run(arguments.data(), result);
  if (outcome == InstantFunction::Outcome::GaveUp) return false;
  currStatus = lastExecuteStatus = BHS::SUCCESS;
  const bool gives_result = outcome == InstantFunction::Outcome::OneValue;
  if (given) {
    if (gives_result && taken) {
      *taken = result;
      *gave = true;
    } else if (gives_result) {
      interp.PushValue(DynVal::NewPlain(result.kind, result.num));
    }
    return true;
  }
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

// The last parameter first, as from the stack.
[[gnu::always_inline]] inline void FuncNodeAST::TakeArguments(const PlainExpression::Operand* given) {
  for (int i = 0, last = parameter_count() - 1; i <= last; ++i) {
    const auto& [name, is_ref] = parameters_[i];
    if (given && !given[last - i].value) {
      mem_.Set(name, TakeSlot(i, given[last - i]));
      continue;
    }
    // A value that the stack alone held is taken as it is, in place of the copy that nobody could tell from it; so is
    // a plain number or boolean that a variable holds, into a slot.
    DynVal* value = given ? given[last - i].value : Interpreter::instance().PopRef();
    if (InstantFunction::Value plain; given && !is_ref && InstantFunction::TryPlain(*value, plain)) {
      mem_.Set(name, TakeSlot(i, PlainExpression::Plain(plain.kind, plain.num)));
      continue;
    }
    if (!is_ref && value->refs() > 0) value = value->ValueClone();
    mem_.Set(name, TempVal(value));
  }
}

BHS FuncNodeAST::RunWith(const PlainExpression::Operand* arguments) {
  try {
    TakeArguments(arguments);
    FuncNode::init();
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

BHS FuncNodeAST::RunBody() {
  try {
    return runInOrder(currentPosition);
  } catch (const SignalException& thrown) {
    return thrown.signal;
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
  mem_.Clear();
}

// As the end of a sequence, without asking the statements that have nothing to defer.
void FuncNodeAST::EndBody() {
  deinitChildren(currentPosition, 1);
  for (BehaviorTreeNode* statement : deferring_) statement->deferIfRan();
  for (const Ref<BehaviorTreeNode>& statement : children) statement.get()->currStatus = BHS::NONE;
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
