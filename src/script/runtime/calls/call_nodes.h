// Calls. A call's children are the nodes of its arguments, each of which leaves one value, and last the function's.
#pragma once

#include <unordered_map>

#include "script/runtime/ast/ast.h"
#include "script/runtime/nodes/plain_expressions.h"
#include "script/runtime/nodes/sequence_nodes.h"

namespace tql {

class FuncCtx;
class FuncNode;
class FuncNodeAST;

class FuncBaseCallNode : public GroupNode {
 public:
  explicit FuncBaseCallNode(Ref<AST_Call> ast) : ast(std::move(ast)) {}

  std::string inspect() const override;
  void init() override;
  BHS execute() override;
  void deinit() override;

  const Ref<AST_Call> ast;
  // The same, without the pin that `->` takes.
  const AST_Call& call() const { return *ast.get(); }

 protected:
  // Runs a part of the call: its beginning, its arguments or its function. An error that comes out of it notes the call
  // as the place where it arose, unless a call within noted its own (Interpreter::NoteErrorPlace). Every call's init,
  // execute and runWhole run through it.
  template <class Part>
  [[gnu::always_inline]] decltype(auto) Placing(Part&& part) {
    try {
      return part();
    } catch (const std::exception&) {
      NoteAsErrorPlace();
      throw;
    }
  }

  // A tick of the function, the last child, once the arguments have all run.
  BHS TickFunction();
  // What every call does as it begins and as it ends.
  void BeginCall();
  void EndCall();
  // Builds the arguments that the call gives.
  void BuildGivenArgs();
  // Once the first `count` children, the arguments, are all plain expressions: where ReadArguments reads each.
  void LearnPlainArguments(int count);
  // Gives `take` each of those arguments in their order, with its index, as the expression's Run would give it: a lone
  // variable, as arguments mostly are, is read from where it was found last in the current scope, which is found once
  // for all of them, and a lone number as it stands. The caller gives the interpreter that it holds.
  template <class Take>
  [[gnu::always_inline]] void ReadArguments(const Interpreter& interp, Take take);

  bool built_ = false;

 private:
  [[gnu::cold]] void NoteAsErrorPlace() const;

  // Of a plain argument: the place of a lone variable, or else a lone number, or else the expression.
  struct ArgumentRead {
    VarSlot* variable = nullptr;
    PlainExpression* expression = nullptr;
    PlainValue number{0, DynVal::NONE};
  };
  std::vector<ArgumentRead> reads_;
};

// Of a script's function. It borrows a function node from a pool for as long as it runs.
class FuncCallNode : public FuncBaseCallNode {
 public:
  using FuncBaseCallNode::FuncBaseCallNode;

  void init() override;
  BHS execute() override;
  void deinit() override;
  void defer() override;
  void built() override;
  // What the call gives goes where the node after it would take it, as the call ends well: the call pops one value and
  // drops it, or writes it to a variable of the current scope as a write of the variable would. A function that
  // returns a plain number or boolean then gives the call its number, without a value.
  void DropResult() { result_ = Result::Dropped; }
  bool gives_its_result() const { return result_ == Result::Pushed; }
  void AssignResult(HashedName variable) {
    result_ = Result::Assigned;
    assigned_ = std::move(variable);
  }

  static void PoolClear();

  static inline int32_t pool_hit = 0;
  static inline int32_t pool_miss = 0;

 private:
  struct FreeNodes;
  using Pool = std::unordered_map<uint64_t, Ref<FreeNodes>>;

  void Borrow();
  // Makes a node when none is free, and builds the arguments the first time.
  FreeNodes& MakeReady();
  FreeNodes& FindFreeNodes();
  void VisitCallArgs(const FuncNode& fnode);
  [[gnu::noinline]] BHS Resume();
  // The first tick of the call: plain arguments go to the function without the value stack.
  [[gnu::always_inline]] BHS Begin();
  // Reads the arguments as ReadArguments gives them, with `in_place` each straight into the function's slot of its
  // parameter (FuncNodeAST::WriteInPlace), as long as each is a plain number or boolean that the slot takes; `take`
  // gets the others, and once one is not so, those before it too. True when all went into the slots.
  template <class Take>
  [[gnu::always_inline]] bool ReadArgumentsInto(FuncNodeAST& function, bool in_place, const Interpreter& interp,
                                                Take take);

  // Those of the function that it calls, while the pool holds them. After a reload they are gone, and an outdated node
  // that was borrowed from them is dropped.
  FreeNodes* free_nodes() const { return free_nodes_clearing_ == pool_clearings_ ? free_nodes_ : nullptr; }
  FreeNodes* free_nodes_ = nullptr;
  uint32_t free_nodes_clearing_ = 0;  // The pool's count of clearings when they were found.
  static inline uint32_t pool_clearings_ = 1;
  bool borrowing_ = false;  // The last child.
  // Arguments that are all plain expressions go to the function without the value stack, unless it is a lambda.
  bool gives_plain_arguments_ = false;
  void TakeResult();

  enum class Result : uint8_t { Pushed, Dropped, Assigned };
  bool takes_result() const { return result_ != Result::Pushed; }
  Result result_ = Result::Pushed;
  // In this run: the number that the function gave the call, when it returned a plain one.
  PlainResult kept_;
  HashedName assigned_;
  DynValDict::Found assigned_found_;
  // Plain arguments that the call ticks, where it did not hand them to the function, are marked as not run by its
  // defer, which it has nothing else to do for: until then it is not asked.
  void TickArguments() { MarkDefersNothing(false); }
  std::vector<PlainExpression::Operand> arguments_;
};

// Where a bound function's node writes the results of its call that variables take, the first one first: each into its
// variable as a write of the variable would write the value pushed, so that no value is made of it. The call gives them
// to its node as it is built (`BehaviorTreeNode::PlaceResults`). For a node that writes only what holds nothing but
// numbers (a number, a boolean, an enum, a vector), and only as its call ends well at once; anything else it pushes,
// and the call writes it as it ends.
class ResultPlaces {
 public:
  // The value to write result `index` into, or null when that result goes on the stack: the variable's own, when it
  // is in the current scope and holds nothing but numbers, which the write takes whole, as it would take the value.
  DynVal* Place(int index) const {
    if (index >= count_) return nullptr;
    if (vars_) {
      if (DynVal* own = OwnPlace(index)) return own;
    }
    scratch_->Reset();
    return scratch_;
  }
  // Writes what Place gave, `place`, into the variable, unless it was the variable's own.
  void Written(int index, DynVal* place) const {
    if (vars_ && place == scratch_) WriteVariable(index);
    *written_ |= 1u << index;
  }

 private:
  friend class FuncBindCallNode;

  DynVal* OwnPlace(int index) const;
  void WriteVariable(int index) const;

  VarSlot* vars_ = nullptr;  // Null when the call keeps its result.
  int count_ = 0;
  uint32_t* written_ = nullptr;  // A bit for each result written.
  DynVal* scratch_ = nullptr;
};

// Of a bound function that has arguments. One without any stands in the tree by itself.
//
// Arguments that are all plain expressions are worked out in line, and handed to the function's node as it begins
// without the value stack, when the node takes them so: as plain numbers and booleans, or as the values that their
// nodes would push. The object of a method, when it is plain, is such an argument, the first (TakeObject). So is a
// call of a bound function that gives one number, boolean, enum or vector and never waits: it runs where its node
// would be ticked, and keeps what it gives in a value of its own, which is handed (KeepsResult). Results that
// variables take are written into them as the function gives them, when its node does so (ResultPlaces), and the rest
// as the call ends.
class FuncBindCallNode : public FuncBaseCallNode {
 public:
  using FuncBaseCallNode::FuncBaseCallNode;

  void init() override;
  BHS execute() override;
  // Arguments that it hands were never ticked, and have nothing to defer.
  void defer() override;

  // What the call that is beginning its function's node hands it, the given arguments in their order; taken once,
  // after which it is null with no `count`.
  static const PlainExpression::Operand* TakeHanded(int& count) {
    count = std::exchange(handed_count_, 0);
    return handed_;
  }

  // The call's results, as many as there are variables, go to these variables, the first result to the first, in place
  // of the writes of the variables that would follow the call.
  void AssignResults(std::vector<VarSlot> variables);
  static constexpr int kMostResultsAssigned = 32;
  // The plain expression whose value the method is called on: its node is the call's first child, in place of the node
  // before the call that would push it.
  void TakeObject(Ref<AST_Base> object) { object_ = std::move(object); }

  // Off, every call gives its arguments and results on the value stack, as calls are built.
  static inline bool hands_arguments = true;

 protected:
  BHS runWhole() override;

 private:
  void Build();
  [[gnu::always_inline]] BHS Assigning(BHS status) {
    if (status == BHS::SUCCESS && !assigned_.empty()) AssignPushedResults();
    return status;
  }
  void AssignPushedResults();
  // As an argument of another call, before either is built: whether the function gives what the call can keep, after
  // which it keeps it.
  bool KeepsResult();
  void GiveResultOnTheStack();
  // The arguments from `first` on, as the call's ticks would work them out in their order, with the calls among them
  // run: SUCCESS, or the status of a call that did not end well.
  BHS ReadArgumentsAndCalls(const Interpreter& interp, int first);
  // A run that does not hand plain expressions alone: one that gives its arguments on the stack, that goes on after
  // a wait, or that reads a method's object or runs calls among its arguments.
  [[gnu::noinline]] BHS ExecuteOtherwise();
  // The rest of a run that hands its arguments, once they are read.
  BHS RunHanding(Interpreter& interp);

  bool hands_ = false;
  bool keeps_ = false;        // Its result, for the call whose argument it is, in `scratch_`.
  bool hands_calls_ = false;  // Some of its arguments are calls that keep their results.
  // How it hands its arguments: not at all, as plain expressions alone, or apart, reading a method's object or running
  // calls among them.
  enum class Handing : uint8_t { None, Plain, Apart };
  Handing handing_ = Handing::None;
  Ref<AST_Base> object_;
  std::vector<PlainExpression::Operand> arguments_;
  static inline const PlainExpression::Operand* handed_ = nullptr;
  static inline int handed_count_ = 0;
  // What the value stack would hold under the call that runs now, of the arguments of the calls that hand theirs, and
  // the most that this call would hold there itself.
  static inline int handed_below_ = 0;
  int handed_held_ = 0;

  std::vector<VarSlot> assigned_;
  uint32_t written_ = 0;  // In this run: the results that the function's node wrote into their variables.
  DynVal scratch_;
  ResultPlaces places_;
};

// Of a function value. Such a call has no default arguments.
class CallFuncPtr : public FuncBaseCallNode {
 public:
  using FuncBaseCallNode::FuncBaseCallNode;

  std::string inspect() const override;
  void init() override;
  BHS execute() override;
  void deinit() override;

 private:
  void TakeFunction();
  void LetFunctionGo();

  Link<FuncCtx> fct_;  // Held while its node is the last child.
};

}  // namespace tql
