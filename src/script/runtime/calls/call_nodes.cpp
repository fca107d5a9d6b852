#include "script/runtime/calls/call_nodes.h"

#include "script/runtime/ast/ast_util.h"
#include "script/runtime/calls/func_ctx.h"
#include "script/runtime/calls/func_nodes.h"
#include "script/runtime/interpreter.h"

namespace tql {
namespace {

void VerifyIdle(const BehaviorTreeNode& node) {
  if (node.currStatus == BHS::RUNNING) Fail("Bad status: {}", engine::EnumName(node.currStatus));
}

// While it lives, a number or boolean that the function returns goes where the call takes it.
class TakingResult {
 public:
  TakingResult(FuncNodeAST& function, PlainResult* taker) : function_(function) { function.result_taker = taker; }
  TakingResult(const TakingResult&) = delete;
  ~TakingResult() { function_.result_taker = nullptr; }

 private:
  FuncNodeAST& function_;
};

}  // namespace

void FuncBaseCallNode::LearnPlainArguments(int count) {
  reads_.assign(count, {});
  for (int i = 0; i < count; ++i) {
    PlainExpression& expression = static_cast<ExprNode&>(child(i)).expression();
    ArgumentRead& read = reads_[i];
    read.variable = expression.lone_variable();
    if (read.variable) continue;
    if (expression.is_lone_number()) {
      read.number = expression.lone_number();
    } else {
      read.expression = &expression;
    }
  }
}

// No expression changes the scope, so it stays the current one throughout.
template <class Take>
[[gnu::always_inline]] inline void FuncBaseCallNode::ReadArguments(const Interpreter& interp, Take take) {
  const DynValDict* scope = interp.mstack.PeekOrNull();
  const ArgumentRead* read = reads_.data();
  for (int i = 0, count = static_cast<int>(reads_.size()); i < count; ++i, ++read) {
    if (VarSlot* variable = read->variable) {
      DynVal* local = scope ? scope->TryGet(variable->name.n, variable->local) : nullptr;
      take(i, PlainExpression::Of(local ? local : interp.GetScopeValue(*variable)));
    } else if (!read->expression) {
      take(i, PlainExpression::Plain(read->number.kind, read->number.num));
    } else {
      take(i, read->expression->Run());
    }
  }
}

std::string FuncBaseCallNode::inspect() const { return AST_Util::Name(*ast).ToString(); }

// Its own loop over the arguments keeps no count of held values, which a group's init would reset.
[[gnu::always_inline]] inline void FuncBaseCallNode::BeginCall() {
  currentPosition = 0;
  Interpreter::instance().PushFuncCtx(this);
}

// A call that ended well has run its last child to its end, so only one cut short has a child to end.
[[gnu::always_inline]] inline void FuncBaseCallNode::EndCall() {
  Interpreter& interp = Interpreter::instance();
  if (currStatus == BHS::SUCCESS) [[likely]] {
    interp.PopFuncCtx();
    return interp.PassValuesOutOfCall(this);
  }
  GroupNode::deinit();
  interp.PopFuncValues(this);
  interp.PopFuncCtx();
}

void FuncBaseCallNode::init() { BeginCall(); }

void FuncBaseCallNode::NoteAsErrorPlace() const { Interpreter::instance().NoteErrorPlace(*this); }

BHS FuncBaseCallNode::execute() {
  return Placing([&] {
    for (; currentPosition < count() - 1; ++currentPosition) {
      if (const BHS status = child(currentPosition).tick(); status != BHS::SUCCESS) return status;
    }
    return TickFunction();
  });
}

// An error leaves the call on the stack, for the agent to report.
[[gnu::always_inline]] inline BHS FuncBaseCallNode::TickFunction() {
  auto& call_stack = Interpreter::instance().call_stack;
  call_stack.Push(this);
  const BHS status = child(currentPosition).runCatchingSignals</*kMayRunWhole=*/false>();
  call_stack.Pop();
  return status;
}

void FuncBaseCallNode::deinit() { EndCall(); }

void FuncBaseCallNode::BuildGivenArgs() {
  Interpreter& interp = Interpreter::instance();
  interp.BuildChildren(*this, [&] {
    const FuncArgsInfo args{ast->cargs_bits};
    for (int i = 0; i < args.CountArgs(); ++i) interp.Visit(AST_Util::ChildAt(*ast, i));
  });
}

// The idle nodes of one function; the last one freed is the next one used.
struct FuncCallNode::FreeNodes : Object {
  std::vector<Ref<BehaviorTreeNode>> nodes;  // Of FuncNodeAST.
};

void FuncCallNode::PoolClear() {
  ++pool_clearings_;
  Immortal<Pool>().clear();
}

FuncCallNode::FreeNodes& FuncCallNode::FindFreeNodes() {
  Ref<FreeNodes>& free = Immortal<Pool>()[AST_Util::FuncId(*ast)];
  if (!free) free = New<FreeNodes>();
  free_nodes_ = free.get();
  free_nodes_clearing_ = pool_clearings_;
  return *free.get();
}

FuncCallNode::FreeNodes& FuncCallNode::MakeReady() {
  FreeNodes* known = free_nodes();
  FreeNodes& free = known ? *known : FindFreeNodes();
  if (free.nodes.empty()) {
    Ref<FuncNodeAST> node = Interpreter::instance().GetFuncNode(call()).As<FuncNodeAST>();
    if (!node) Fail("Not expected type of node");
    free.nodes.push_back(std::move(node));
    ++pool_miss;
  } else {
    ++pool_hit;
  }
  if (!built_) {
    auto& function = static_cast<FuncNodeAST&>(*free.nodes.back().get());
    Interpreter::instance().BuildChildren(*this, [&] { VisitCallArgs(function); });
    built_ = true;
    gives_plain_arguments_ &= typeid(function) == typeid(FuncNodeAST);
    if (!gives_plain_arguments_) MarkDefersNothing(false);
  }
  return free;
}

[[gnu::always_inline]] inline void FuncCallNode::Borrow() {
  FreeNodes* free = free_nodes();
  if (!free || free->nodes.empty() || !built_) [[unlikely]] {
    free = &MakeReady();
  } else {
    ++pool_hit;
  }
  Ref<BehaviorTreeNode>& function = free->nodes.back();
  static_cast<FuncNodeAST&>(*function.get()).args_info = {call().cargs_bits};
  children.push_back(std::move(function));
  free->nodes.pop_back();
  borrowing_ = true;
}

void FuncCallNode::init() {
  if (!borrowing_) Placing([&] { Borrow(); });
  kept_.given = false;
  BeginCall();
}

void FuncCallNode::built() {
  const auto is_plain = [](const Ref<BehaviorTreeNode>& argument) { return argument->is_expression(); };
  gives_plain_arguments_ = std::ranges::all_of(children, is_plain);
  arguments_.resize(children.size());
  if (gives_plain_arguments_) LearnPlainArguments(count());
  MarkDefersNothing(gives_plain_arguments_);
}

// Plain arguments are all worked out, and the function's body built, before any value is taken from the pool, so that
// an error leaves nothing out of it. The call stays on the call stack from the building to the function's end, as in
// the function's init; an error leaves it there, for the agent to report.
//
// Each call of a script function is a step of the script's budget, as it begins; once that is spent, no such call
// begins. Bound functions still run, so that what a script does after a step that fails is done.
BHS FuncCallNode::execute() {
  if (currStatus == BHS::RUNNING) return Resume();
  if (!Interpreter::instance().Step()) [[unlikely]]
    return BHS::FAILURE;
  return Placing([&] { return Begin(); });
}

// A call under way, in the ticks after its first, has handed its plain arguments over, or ticks them still: what
// Begin does when it gives none.
BHS FuncCallNode::Resume() {
  return Placing([&] {
    // Arguments that its first tick ticked marked it already, and handed ones were not ticked.
    if (currentPosition < count() - 1) [[unlikely]] {
      TickArguments();
      return FuncBaseCallNode::execute();
    }
    // A function that returns in a later tick gives a plain number where the call takes it too.
    auto& function = static_cast<FuncNodeAST&>(child(count() - 1));
    const TakingResult taking(function, result_ == Result::Pushed ? nullptr : &kept_);
    if (function.currStatus != BHS::RUNNING) [[unlikely]]
      return TickFunction();
    auto& call_stack = Interpreter::instance().call_stack;
    call_stack.Push(this);
    const BHS status = function.Resume();
    call_stack.Pop();
    return status;
  });
}

template <class Take>
inline bool FuncCallNode::ReadArgumentsInto(FuncNodeAST& function, bool in_place, const Interpreter& interp,
                                            Take take) {
  ReadArguments(interp, [&](int i, const PlainExpression::Operand& given) __attribute__((always_inline)) {
    if (in_place) [[likely]] {
      PlainValue plain{given.plain_num, given.plain_kind};
      if ((!given.value || TryPlain(*given.value, plain)) && function.WriteInPlace(i, plain)) return;
      in_place = false;
      for (int k = 0; k < i; ++k) {
        const DynVal* slot = function.SlotOf(k);
        take(k, PlainExpression::Plain(slot->type(), slot->num()));
      }
    }
    take(i, given);
  });
  return in_place;
}

inline BHS FuncCallNode::Begin() {
  const int arguments = count() - 1;
  auto& function = static_cast<FuncNodeAST&>(child(arguments));
  // A function that an error left running takes no new arguments.
  const bool gives = gives_plain_arguments_ && currentPosition < arguments && function.currStatus != BHS::RUNNING;
  if (!gives) [[unlikely]] {
    TickArguments();
    return FuncBaseCallNode::execute();
  }
  Interpreter& interp = Interpreter::instance();
  // One that has not run yet keeps nothing in place.
  const bool in_place =
      ReadArgumentsInto(function, function.takes_in_place(arguments), interp,
                        [&](int i, const PlainExpression::Operand& argument) { arguments_[i] = argument; });
  auto& call_stack = interp.call_stack;
  call_stack.Push(this);
  function.Prepare();
  if (function.parameter_count() != arguments) {
    call_stack.Pop();
    TickArguments();
    return FuncBaseCallNode::execute();
  }
  currentPosition = arguments;
  for (int i = 0; !in_place && i < arguments; ++i) {
    PlainExpression::Operand& argument = arguments_[i];
    if (argument.value) argument.value = static_cast<ExprNode&>(child(i)).ToValue(argument);
  }
  BHS status;
  {
    const TakingResult taking(function, result_ == Result::Pushed ? nullptr : &kept_);
    status = in_place ? function.RunWithInPlace() : function.RunWith(arguments_.data());
  }
  call_stack.Pop();
  return status;
}

// Plain arguments are instant, so they have nothing to defer; handed to the function, they were not even ticked, and
// the call is asked only once it has ticked them.
void FuncCallNode::defer() {
  const int arguments = count() - (borrowing_ ? 1 : 0);
  if (!gives_plain_arguments_) return deferChildren(arguments);
  for (int i = 0; i < arguments; ++i) child(i).currStatus = BHS::NONE;
  MarkDefersNothing(true);
}

// The function's node leaves the tree, as recursive functions would otherwise come to hold each other in a ring.
void FuncCallNode::deinit() {
  EndCall();
  if (takes_result() && currStatus == BHS::SUCCESS && !(kept_.given && result_ == Result::Dropped)) {
    TakeResult();
  }
  if (!borrowing_) return;
  Ref<BehaviorTreeNode>& function = children.back();
  VerifyIdle(*function.get());
  if (FreeNodes* free = free_nodes()) free->nodes.push_back(std::move(function));
  children.pop_back();
  borrowing_ = false;
}

// As PopValueNode, or as VarAccessNode's write, would take the value.
void FuncCallNode::TakeResult() {
  Interpreter& interp = Interpreter::instance();
  const bool kept = std::exchange(kept_.given, false);
  if (result_ == Result::Dropped) {
    if (!kept) interp.PopValueEx(kDrop);
    return;
  }
  if (kept) {
    DynValDict& scope = *interp.mstack.Peek();
    DynVal* variable = scope.TryGet(assigned_.n, assigned_found_);
    if (!variable) return scope.SetPlain(assigned_, kept_.value.kind, kept_.value.num);
    if (variable->TryOverwriteWithPlain(kept_.value.kind, kept_.value.num)) return;
    return variable->Overwrite(*TempVal(DynVal::NewPlain(kept_.value.kind, kept_.value.num)));
  }
  DynVal* value = interp.PopValue();
  DynValDict& scope = *interp.mstack.Peek();
  DynVal* variable = scope.TryGet(assigned_.n, assigned_found_);
  if (!variable) return scope.SetCopy(assigned_, *value);
  if (variable != value) variable->Overwrite(*value);
}

// Default values are worked out by the caller, in its own scope, in their place among the given arguments.
void FuncCallNode::VisitCallArgs(const FuncNode& fnode) {
  Interpreter& interp = Interpreter::instance();
  const FuncArgsInfo args{ast->cargs_bits};
  const int total = fnode.GetTotalArgsNum();
  const int defaults = fnode.GetDefaultArgsNum();

  for (int j = 0, given = 0; j < total; ++j) {
    if (const int k = defaults + j - total; k >= 0 && args.IsDefaultArgUsed(k)) {
      const auto default_value = AST_Util::GetChildren(fnode.GetDeclArg(j));
      if (default_value.empty()) Fail("Bad default arg at idx {} func {}", j, fnode.GetName().ToString());
      interp.Visit(default_value.front().get());
    } else if (given < args.CountArgs()) {
      interp.Visit(AST_Util::ChildAt(*ast, given++));
    }
  }
}

// A write of the variable takes the kind and the numbers of what holds nothing else: as Place's scratch would give
// them, once the variable's own are cleared.
DynVal* ResultPlaces::OwnPlace(int index) const {
  DynVal* own = Interpreter::instance().mstack.Peek()->TryGet(vars_[index].name.n, vars_[index].local);
  return own && own->TryOverwriteWithPlain(DynVal::NONE, 0) ? own : nullptr;
}

void ResultPlaces::WriteVariable(int index) const { Interpreter::instance().SetScopeValue(vars_[index], *scratch_); }

void FuncBindCallNode::AssignResults(std::vector<VarSlot> variables) {
  assigned_ = std::move(variables);
  places_.vars_ = assigned_.data();
  places_.count_ = static_cast<int>(assigned_.size());
  places_.written_ = &written_;
  places_.scratch_ = &scratch_;
}

bool FuncBindCallNode::KeepsResult() {
  // A method whose object is not its own takes that from the stack, from a node before it.
  if (built_ || !assigned_.empty() || (ast->type == EnumCall::MFUNC && !object_)) return false;
  const auto symbol = Interpreter::instance().ResolveFuncSymbol(*ast).As<FuncBindSymbol>();
  if (!symbol || !symbol->gives_plain_result) return false;
  keeps_ = true;
  places_.count_ = 1;
  places_.written_ = &written_;
  places_.scratch_ = &scratch_;
  return true;
}

void FuncBindCallNode::GiveResultOnTheStack() {
  if (!std::exchange(keeps_, false)) return;
  places_ = {};
}

void FuncBindCallNode::init() {
  written_ = 0;
  if (!built_) Placing([&] { Build(); });
  FuncBaseCallNode::init();
}

// Its ticks by their kinds, known here, once it is built: init, execute and deinit.
BHS FuncBindCallNode::runWhole() {
  written_ = 0;
  BeginCall();
  return Settle(FuncBindCallNode::execute(), [this] { EndCall(); });
}

void FuncBindCallNode::Build() {
  const auto symbol = CheckedCast<FuncBindSymbol>(Interpreter::instance().ResolveFuncSymbol(*ast));
  if (object_) {
    Interpreter& interp = Interpreter::instance();
    interp.BuildChildren(*this, [&] {
      interp.Visit(object_.get());
      const FuncArgsInfo args{ast->cargs_bits};
      for (int i = 0; i < args.CountArgs(); ++i) interp.Visit(AST_Util::ChildAt(*ast, i));
    });
  } else {
    BuildGivenArgs();
  }
  const auto is_call = [](const Ref<BehaviorTreeNode>& argument) {
    const BehaviorTreeNode& node = *argument.get();
    return typeid(node) == typeid(FuncBindCallNode);
  };
  const auto is_handed = [&](const Ref<BehaviorTreeNode>& argument) {
    return argument->is_expression() || (is_call(argument) && static_cast<FuncBindCallNode&>(*argument).KeepsResult());
  };
  // Each child is then one argument: an argument made of several nodes, as a chain of calls is, is not handed.
  const int given = FuncArgsInfo{ast->cargs_bits}.CountArgs() + (object_ ? 1 : 0);
  hands_ =
      hands_arguments && symbol->takes_handed_arguments && count() == given && std::ranges::all_of(children, is_handed);
  hands_calls_ = hands_ && std::ranges::any_of(children, is_call);
  if (!hands_) {
    // A call that could keep its result gives it on the stack after all.
    for (const Ref<BehaviorTreeNode>& argument : children) {
      if (is_call(argument)) static_cast<FuncBindCallNode&>(*argument).GiveResultOnTheStack();
    }
  }
  arguments_.resize(hands_ ? children.size() : 0);
  handing_ = !hands_ ? Handing::None : hands_calls_ || object_ ? Handing::Apart : Handing::Plain;
  handed_held_ = std::max({count(), static_cast<int>(assigned_.size()), keeps_ ? 1 : 0});
  if (handing_ == Handing::Plain) LearnPlainArguments(count());
  children.push_back(symbol->CreateNode());
  if (!assigned_.empty() || keeps_) children.back()->PlaceResults(&places_);
  built_ = true;
  MarkRunsWhole();
}

// As the call's ticks would run it, with the arguments worked out before the call goes on the call stack; the
// function's node takes them as it begins, or they are dropped once it has run.
BHS FuncBindCallNode::execute() {
  if (handing_ != Handing::Plain || currentPosition != 0) [[unlikely]]
    return ExecuteOtherwise();
  return Placing([&] {
    Interpreter& interp = Interpreter::instance();
    ReadArguments(interp, [&](int i, const PlainExpression::Operand& argument) { arguments_[i] = argument; });
    return RunHanding(interp);
  });
}

// A method's object is worked out before the call goes on, as its node before the call would be: an error in it is
// noted by the call that makes this one.
BHS FuncBindCallNode::ExecuteOtherwise() {
  if (handing_ != Handing::Apart || currentPosition != 0) {
    return Placing([&] { return Assigning(FuncBaseCallNode::execute()); });
  }
  Interpreter& interp = Interpreter::instance();
  if (object_) arguments_[0] = static_cast<ExprNode&>(child(0)).RunInLine(interp);
  return Placing([&] {
    if (const BHS status = ReadArgumentsAndCalls(interp, object_ ? 1 : 0); status != BHS::SUCCESS) return status;
    return RunHanding(interp);
  });
}

[[gnu::always_inline]] inline BHS FuncBindCallNode::RunHanding(Interpreter& interp) {
  const int arguments = count() - 1;
  // The stack has room for what it would hold through the call, had the arguments and the results that it hands gone
  // there, so that a script runs out of room at the same depth either way.
  interp.stack.Reserve(handed_below_ + handed_held_);
  currentPosition = arguments;
  auto& call_stack = interp.call_stack;
  call_stack.Push(this);
  handed_ = arguments_.data();
  handed_count_ = arguments;
  struct Dropped {
    ~Dropped() { handed_count_ = 0; }
  } const dropped;
  const BHS status = child(arguments).runCatchingSignals();
  call_stack.Pop();
  return Assigning(status);
}

BHS FuncBindCallNode::ReadArgumentsAndCalls(const Interpreter& interp, int first) {
  for (int i = first, arguments = count() - 1; i < arguments; ++i) {
    BehaviorTreeNode& argument = child(i);
    if (argument.is_expression()) {
      arguments_[i] = static_cast<ExprNode&>(argument).RunInLine(interp);
      continue;
    }
    // As the call's ticks would leave it, should the call not end well; on the stack the arguments before it would lie
    // under its own.
    currentPosition = i;
    handed_below_ += i;
    const struct Below {
      int i;
      ~Below() { handed_below_ -= i; }
    } below{i};
    if (const BHS status = argument.tick(); status != BHS::SUCCESS) return status;
    auto& call = static_cast<FuncBindCallNode&>(argument);
    if (!(call.written_ & 1)) call.scratch_.ValueCopyFrom(*Interpreter::instance().PopValue());
    arguments_[i] = PlainExpression::Of(&call.scratch_);
  }
  currentPosition = 0;
  return BHS::SUCCESS;
}

// As the writes of the variables would take them off the stack, the first result on top.
void FuncBindCallNode::AssignPushedResults() {
  Interpreter& interp = Interpreter::instance();
  for (int i = 0; i < std::ssize(assigned_); ++i) {
    if (written_ >> i & 1) continue;
    interp.SetScopeValue(assigned_[i], *interp.PopValue());
  }
}

void FuncBindCallNode::defer() {
  if (handing_ == Handing::Plain) return child(count() - 1).deferIfRan();
  if (!hands_calls_) return hands_ ? child(count() - 1).deferIfRan() : FuncBaseCallNode::defer();
  deferChildren(count());
}

std::string CallFuncPtr::inspect() const { return ast->type == EnumCall::FUNC_PTR_POP ? "<-" : ast->name; }

void CallFuncPtr::init() {
  LetFunctionGo();  // An error may have cut the last run short.
  Placing([&] { TakeFunction(); });
  FuncBaseCallNode::init();
}

void CallFuncPtr::TakeFunction() {
  Interpreter& interp = Interpreter::instance();
  const DynVal* value =
      ast->type == EnumCall::FUNC_PTR_POP ? interp.PopValue() : interp.GetScopeValue(AST_Util::Name(*ast));
  Ref<FuncCtx> fct = CheckedCast<FuncCtx>(value->obj());
  if (!built_) BuildGivenArgs();
  built_ = true;

  if (fct->is_running()) fct = fct->Clone();
  children.push_back(fct->GetNode());
  fct->Retain();
  fct->in_call = true;
  fct_ = fct;
}

BHS CallFuncPtr::execute() {
  if (currStatus != BHS::RUNNING && !Interpreter::instance().Step()) [[unlikely]]
    return BHS::FAILURE;
  return FuncBaseCallNode::execute();
}

void CallFuncPtr::deinit() {
  FuncBaseCallNode::deinit();
  LetFunctionGo();
}

void CallFuncPtr::LetFunctionGo() {
  if (const Link<FuncCtx> fct = std::exchange(fct_, nullptr)) {
    children.pop_back();
    fct->in_call = false;
    fct->Release();
  }
}

}  // namespace tql
