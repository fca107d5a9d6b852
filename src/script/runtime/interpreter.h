// Turns the syntax trees of modules into nodes, and keeps the stacks through which running nodes talk.
//
// A bound function finds its arguments on the value stack, the last one on top, unless its call hands them over
// (`FuncBindCallNode::TakeHanded`), and pushes its results there.
#pragma once

#include <exception>
#include <limits>
#include <optional>

#include "core/containers/ordered_map.h"
#include "script/runtime/ast/ast_visitor.h"
#include "script/runtime/calls/func_args_info.h"
#include "script/runtime/fast_stack.h"
#include "script/runtime/nodes/behavior_tree_node.h"
#include "script/runtime/values/dyn_val_dict.h"

namespace tql {

class ArrayTypeSymbol;
class BaseScope;
class FuncBaseCallNode;
class FuncBindCallNode;
class FuncCallNode;
class FuncNode;
class FuncSymbol;
class IModuleLoader;
struct PlainResult;
class Symbol;

class Interpreter final : public AST_Visitor {
 public:
  struct StackValue {
    DynVal* dv;
    // The call and the parallel branch that were under way when it was pushed. They are only ever compared.
    const FuncBaseCallNode* func_ctx;
    const BehaviorTreeNode* node_ctx;
  };

  // A running script function, and the line of the call that it is making.
  struct CallStackInfo {
    uint32_t module_id;
    std::string module_name;
    std::string func_name;
    uint32_t func_id;
    int32_t func_hash;
    uint32_t line_num;
  };

  class InScope;
  class Checkpoint;
  class OpenCalls;
  class StepBudget;

  // A script that goes this many loop passes and calls of script functions without waiting is stopped: the pass or
  // the call that goes past fails, as a step that fails does, and so does every other one until the script waits.
  // The content's scripts go a few in a tick; the game stands still for as long as a script takes to spend it.
  static inline int64_t steps_without_waiting = 1'000'000;
  // A text of this many bytes handed between a script and the game costs a step; a script may join as many bytes of
  // text as its steps times this without waiting, and none longer than kLongestText: doubled in a loop, one text
  // would take all memory within some forty passes, which the steps alone would let it.
  static constexpr size_t kBytesPerStep = 64;
  static constexpr size_t kLongestText = size_t{16} << 20;

  // Every node asks for it, so it costs one load once it is made.
  static Interpreter& instance() {
    if (!instance_) [[unlikely]]
      instance_ = &Immortal<Interpreter>();
    return *instance_;
  }

  // Forgets every module, global and stack.
  void Init(Ref<BaseScope> symbols, Ref<IModuleLoader> module_loader);

  // Defines the module's symbols and sets its globals. Null for id 0, and when it has been loaded before.
  Ref<AST_Module> LoadModule(const HashedName& mod_id);
  void Interpret(AST_Module& ast);

  [[gnu::always_inline]] void PushValue(DynVal* v) {
    stack.Push({v, func_ctx_stack.PeekOrNull(), node_ctx_stack.PeekOrNull()});
    v->RefMod(kTake);
  }
  // The value may be back in its pool already: read it before taking more than one new value.
  DynVal* PopValue() { return PopValueEx(kDropForReading); }
  // The value stays out of its pool, for the caller to store.
  DynVal* PopRef() { return PopValueEx(kDropKeeping); }
  [[gnu::always_inline]] DynVal* PopValueEx(RefOp mode) {
    DynVal* value = stack.Pop().dv;
    value->RefMod(mode);
    return value;
  }
  DynVal* PeekValue() const { return stack.Peek().dv; }
  // Takes away the values above that depth, as PopValue would, the top first.
  [[gnu::cold]] void DropValuesTo(int depth);
  // Of the call whose function is running.
  FuncArgsInfo GetFuncArgsInfo() const;

  // Values are tagged with the call that began last, so that a call that fails can take its own away.
  void PushFuncCtx(const FuncBaseCallNode* call);
  // It takes the top entry, whichever call's that is. After an error or a reload the entry may be gone already.
  void PopFuncCtx();
  void PopFuncValues(const FuncBaseCallNode* fn);
  // The values that a call that ended well leaves on top are the results of the call that is under way now, which
  // takes them away if it fails before it uses them.
  void PassValuesOutOfCall(const FuncBaseCallNode* call) {
    StackValue* entry = stack.end();
    if (entry == stack.begin() || entry[-1].func_ctx != call) return;
    const FuncBaseCallNode* const caller = func_ctx_stack.PeekOrNull();
    for (; entry != stack.begin() && (--entry)->func_ctx == call;) entry->func_ctx = caller;
  }

  // While a parallel branch ticks, its values are on top. An empty stack has nothing to sort.
  void PushValueNodeCtx(const BehaviorTreeNode* n) {
    node_ctx_stack.Push(n);
    if (stack.Count() > 0) SortStackByNodeCtx(n);
  }
  void PopValueNodeCtx() {
    node_ctx_stack.Pop();
    if (node_ctx_stack.Count() > 0 && stack.Count() > 0) SortStackByNodeCtx(node_ctx_stack.Peek());
  }
  void SortStackByNodeCtx(const BehaviorTreeNode* n);
  void PopNodeCtxValues(const BehaviorTreeNode* n);
  // For a return from the ticking branch: its values now belong to what encloses it, and outlive its siblings' calls.
  void PassValuesOutOfNodeCtx();

  // Variables are looked for in the current scope, then among the globals.
  DynVal* GetScopeValue(const HashedName& name) const {
    DynVal* value = TryGetScopeValue(name);
    if (!value) [[unlikely]]
      FailNoSuchVariable(name);
    return value;
  }
  DynVal* TryGetScopeValue(const HashedName& name) const {
    const DynValDict* curr_mem = mstack.PeekOrNull();
    DynVal* local = curr_mem ? curr_mem->TryGet(name) : nullptr;
    return local ? local : glob_mem.TryGet(name);
  }
  // The same, for a place in a script that asks for one name again and again.
  [[gnu::always_inline]] DynVal* TryGetScopeValue(VarSlot& var) const {
    if (const DynValDict* curr_mem = mstack.PeekOrNull()) {
      if (DynVal* local = curr_mem->TryGet(var.name.n, var.local)) [[likely]]
        return local;
    }
    return glob_mem.TryGet(var.name.n, var.global);
  }
  [[gnu::always_inline]] DynVal* GetScopeValue(VarSlot& var) const {
    DynVal* value = TryGetScopeValue(var);
    if (!value) [[unlikely]]
      FailNoSuchVariable(var.name);
    return value;
  }
  [[noreturn]] static void FailNoSuchVariable(const HashedName& name);
  // A write into the current scope, never the globals: a variable that is there keeps its own value and takes the
  // content; a new one stores a copy.
  [[gnu::always_inline]] void SetScopeValue(VarSlot& var, const DynVal& content) const {
    DynValDict& scope = *mstack.Peek();
    DynVal* variable = scope.TryGet(var.name.n, var.local);
    if (!variable) return scope.SetCopy(var.name, content);
    if (variable != &content) variable->Overwrite(content);
  }

  // Where a place that is being built will find its variable. In a body that a BuildingScope is for, the names that its
  // places set fill its scope in the order in which those places are built, after the names that the scope is filled
  // with first; elsewhere the name is expected where the scopes hold it now. `sets` tells a place that sets it.
  VarSlot SlotFor(const HashedName& name, bool sets = false);
  class BuildingScope;

  // Counts a loop pass or a call. False once the running script's budget is spent, which the first time logs.
  [[gnu::always_inline]] bool Step() {
    if (--steps_left_ >= 0) [[likely]]
      return true;
    return RanOutOfSteps();
  }
  // Takes `work` steps at once, for what a step did beyond a pass or a call; a budget that runs out stops the script
  // at its next step, as `Step` would.
  void Spend(uint64_t work);
  // Takes the bytes of a text that the script joins from its budget; a text too long, or past the budget, fails.
  void SpendJoined(size_t bytes);
  // For a run that counts its own steps and then gives them back.
  int64_t steps_left() const { return steps_left_; }
  void set_steps_left(int64_t steps) { steps_left_ = steps; }

  // Innermost first.
  std::vector<CallStackInfo> GetCallStackInfo() const;
  std::string GetStackTrace() const;
  // Where an error arose in the scripts: in the innermost call that it came out of, from the call's arguments or its
  // function, which is given as the line of that call in the function that makes it. Each call notes itself as an
  // error passes (FuncBaseCallNode::Placing), and the first note of an error holds.
  void NoteErrorPlace(const FuncBaseCallNode& call);
  // Of the error being handled, once. Empty when no call noted it.
  std::optional<CallStackInfo> TakeErrorPlace();

  // How the builder makes the nodes of an expression, which is what decides the values that they hold on the stack.
  enum class ExpressionNodes : uint8_t {
    Plain,   // One node, which works the whole out and pushes its value alone.
    Logic,   // AND or OR, which takes its first operand's value off before the second runs.
    InTurn,  // The nodes of each operand or argument, whose value waits while those after it run, then its own.
  };
  static ExpressionNodes NodesOf(const AST_Base& expression);

  // Visits the statements of a block into the node on top of `node_stack`, which learns whether one of them is made of
  // several nodes.
  void VisitStatements(AST_Base& block);
  // Makes whatever `visit` visits the node's only children.
  void BuildChildren(BehaviorTreeInternalNode& node, const std::function<void()>& visit);
  // Null when the name is no function's.
  Ref<FuncSymbol> ResolveFuncSymbol(const AST_Call& ast) const;
  Ref<Symbol> ResolveClassMember(const HashedName& class_type, const HashedName& name) const;
  Ref<FuncNode> GetFuncNode(const AST_Call& ast) const;

  Ref<BaseScope> symbols;
  Ref<IModuleLoader> module_loader;
  mochi::OrderedMap<uint64_t, std::string> loaded_modules;
  DynValDict glob_mem;

  // All agents share these.
  FastStack<StackValue, 256> stack;
  FastStack<DynValDict*, 128> mstack;
  FastStack<const FuncBaseCallNode*, 128> call_stack;      // The calls whose functions are ticking right now.
  FastStack<const FuncBaseCallNode*, 128> func_ctx_stack;  // The calls that have begun and not ended.
  FastStack<const BehaviorTreeNode*, 128> node_ctx_stack;  // The parallel branches that are ticking.
  FastStack<BehaviorTreeInternalNode*, 128> node_stack;    // The nodes that are being built.

 private:
  void DoVisit(AST_Interim& node) override;
  void DoVisit(AST_Import& node) override;
  void DoVisit(AST_Module& node) override;
  void DoVisit(AST_VarDecl& node) override;
  void DoVisit(AST_FuncDecl& node) override;
  void DoVisit(AST_LambdaDecl& node) override;
  void DoVisit(AST_ClassDecl& node) override;
  void DoVisit(AST_EnumDecl& node) override;
  void DoVisit(AST_Block& node) override;
  void DoVisit(AST_TypeCast& node) override;
  void DoVisit(AST_Call& node) override;
  void DoVisit(AST_Return& node) override;
  void DoVisit(AST_Break& node) override;
  void DoVisit(AST_PopValue& node) override;
  void DoVisit(AST_Literal& node) override;
  void DoVisit(AST_BinaryOpExp& node) override;
  void DoVisit(AST_UnaryOpExp& node) override;
  void DoVisit(AST_New& node) override;
  void DoVisit(AST_Inc& node) override;
  void DoVisit(AST_JsonObj& node) override;
  void DoVisit(AST_JsonArr& node) override;
  void DoVisit(AST_JsonPair& node) override;

  template <class Node, class... Args>
  void Append(Args&&... args);
  void AppendBlock(const Ref<BehaviorTreeInternalNode>& node, const std::function<void()>& visit);
  void AddFuncCallNode(AST_Call& ast);
  bool AppendMethodOfPlainObject(const Ref<AST_Base>& object, AST_Base& next);
  FuncCallNode* LastCall() const;
  FuncBindCallNode* LastBoundCall() const;
  PlainResult* const* ResultTakerOfFunction() const;
  Ref<ArrayTypeSymbol> GetArrayType(uint32_t ntype) const;
  void CheckFuncIsUnique(const HashedName& name) const;
  void CheckNameIsUnique(const HashedName& name) const;
  void PopValuesIf(auto is_doomed);

  bool RanOutOfSteps();
  CallStackInfo InfoOf(const FuncBaseCallNode& outer, uint32_t line_num) const;

  OpenCalls* open_calls_ = nullptr;
  std::vector<uint64_t>* building_scope_ = nullptr;           // The names of the scope being built, in their slots.
  int64_t steps_left_ = std::numeric_limits<int64_t>::max();  // Outside a budget nothing runs out.
  uint64_t joined_bytes_left_ = std::numeric_limits<uint64_t>::max();
  std::exception_ptr placed_error_;  // The error whose place is noted.
  CallStackInfo error_place_;

  static inline Interpreter* instance_ = nullptr;
};

// Makes a function's variables, or the globals, the current scope.
class Interpreter::InScope {
 public:
  explicit InScope(DynValDict& mem) : scopes_(instance().mstack), depth_(scopes_.Count()) { scopes_.Push(&mem); }
  InScope(const InScope&) = delete;
  ~InScope() { scopes_.CutBackTo(depth_); }

 private:
  FastStack<DynValDict*, 128>& scopes_;
  int depth_;
};

// While it lives, the nodes that are built belong to a body whose scope is filled first with the given names, in their
// order, as a function's is with its parameters.
class Interpreter::BuildingScope {
 public:
  explicit BuildingScope(std::vector<uint64_t> first_names)
      : names_(std::move(first_names)), outer_(std::exchange(instance().building_scope_, &names_)) {}
  BuildingScope(const BuildingScope&) = delete;
  ~BuildingScope() { instance().building_scope_ = outer_; }

 private:
  std::vector<uint64_t> names_;
  std::vector<uint64_t>* outer_;
};

// While it lives, the script that runs has a budget of its own, and the one that it interrupts keeps what it had left.
class Interpreter::StepBudget {
 public:
  StepBudget()
      : outer_(std::exchange(instance().steps_left_, steps_without_waiting)),
        outer_bytes_(
            std::exchange(instance().joined_bytes_left_,
                          static_cast<uint64_t>(std::max<int64_t>(steps_without_waiting, 0)) * kBytesPerStep)) {}
  StepBudget(const StepBudget&) = delete;
  ~StepBudget() {
    instance().steps_left_ = outer_;
    instance().joined_bytes_left_ = outer_bytes_;
  }

 private:
  int64_t outer_;
  uint64_t outer_bytes_;
};

// When an error passes it, takes off the shared stacks what has been put on them since it was made.
class Interpreter::Checkpoint {
 public:
  Checkpoint();
  // One that takes it off unless it is told that its scope ended well, for a scope that every tick passes: it need not
  // ask, as it is made and as it ends, whether an error is under way.
  struct UnlessPassed {};
  explicit Checkpoint(UnlessPassed);
  Checkpoint(const Checkpoint&) = delete;
  ~Checkpoint();
  // Of one made UnlessPassed, as its scope ends well.
  void Passed() { passed_ = true; }

 private:
  Checkpoint(int errors, bool unless_passed);

  int errors_;
  bool unless_passed_;
  bool passed_ = false;
  int values_;
  int calls_;
  int branches_;
  int built_nodes_;
};

// How many entries of `func_ctx_stack` one script accounts for. They stay there from tick to tick, among those of other
// scripts, so a depth cannot tell; and a script that fails, or dies with its agent, never ends its calls.
class Interpreter::OpenCalls {
 public:
  // While it lives, calls that begin and end are this script's. Those begun before an error are dropped.
  class Counting {
   public:
    explicit Counting(OpenCalls& calls) : Counting(calls, std::uncaught_exceptions(), false) {}
    // One that drops them unless it is told that its scope ended well, for a scope that every tick passes: it need
    // not ask, as it is made, whether an error is under way.
    struct UnlessPassed {};
    Counting(OpenCalls& calls, UnlessPassed) : Counting(calls, 0, true) {}
    Counting(const Counting&) = delete;
    ~Counting();
    // Of one made UnlessPassed, as its scope ends well.
    void Passed() { passed_ = true; }

   private:
    Counting(OpenCalls& calls, int errors, bool unless_passed);

    OpenCalls& calls_;
    OpenCalls* outer_;
    int count_;
    int errors_;
    bool unless_passed_;
    bool passed_ = false;
  };

  OpenCalls() = default;
  OpenCalls(const OpenCalls&) = delete;
  ~OpenCalls() { CutBackTo(0); }

  void CutBackTo(int count);

 private:
  friend class Interpreter;

  int count_ = 0;
};

inline void Interpreter::PushFuncCtx(const FuncBaseCallNode* call) {
  func_ctx_stack.Push(call);
  if (open_calls_) ++open_calls_->count_;
}

inline void Interpreter::PopFuncCtx() {
  if (open_calls_) {
    if (open_calls_->count_ == 0) return;
    --open_calls_->count_;
  }
  func_ctx_stack.DropTop();
}

}  // namespace tql
