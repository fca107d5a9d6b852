// The nodes that run functions. Each running call has one to itself, and with it its own variables.
#pragma once

#include <memory>

#include "script/runtime/calls/func_args_info.h"
#include "script/runtime/calls/instant_functions.h"
#include "script/runtime/nodes/plain_expressions.h"
#include "script/runtime/nodes/sequence_nodes.h"
#include "script/runtime/values/dyn_val_dict.h"

namespace tql {

struct AST;
struct AST_FuncDecl;
struct AST_LambdaDecl;
class FuncBindSymbol;
class FuncCtx;

class FuncNode : public SequentialNode {
 public:
  explicit FuncNode(FuncCtx* fct);

  // The parameters, whose defaultable ones come last. A bound function's are not known here.
  virtual const AST* GetDeclArg(int /*i*/) const { return nullptr; }
  virtual int GetTotalArgsNum() const { return 0; }
  virtual int GetDefaultArgsNum() const { return 0; }
  int GetRequiredArgsNum() const { return GetTotalArgsNum() - GetDefaultArgsNum(); }
  virtual HashedName GetName() const = 0;

  const Link<FuncCtx> fct;  // Unset when the function is called by name.
  FuncArgsInfo args_info;
};

// A script's function. It pops one value for each parameter, and leaves its results on the stack.
class FuncNodeAST : public FuncNode {
 public:
  FuncNodeAST(Ref<AST_FuncDecl> decl, FuncCtx* fct);
  ~FuncNodeAST() override;

  std::string inspect() const override;
  void init() override;
  BHS execute() override;
  void deinit() override;
  const AST* GetDeclArg(int i) const override;
  int GetTotalArgsNum() const override;
  int GetDefaultArgsNum() const override;
  HashedName GetName() const override;

  // Builds the body, when it first runs.
  void Prepare() {
    if (!inflated_) Inflate();
  }
  // A tick from its init, as `run` gives it, with the parameters' values in their order in place of those on the value
  // stack. Each is a plain number or boolean, or a value that nobody holds yet or a variable's own, as the nodes of the
  // arguments would have pushed them. Not for a lambda's node, whose init takes its captures.
  BHS RunWith(const PlainExpression::Operand* arguments);
  // Whether it runs in one go when its arguments are plain numbers and booleans. Known once it is prepared.
  bool runs_at_once() const { return instant_ && InstantFunction::enabled; }
  // When the function is instant and each argument a plain number or boolean, runs it in one go and ends it, as a tick
  // from its init would: with what `RunWith` takes or, without it, with the arguments on the value stack, and leaves
  // its result there as its nodes would. False, with nothing done, when it is not or when the run gives up. With
  // `result`, the number that it gives goes there instead, and `gave` tells whether it gave one.
  bool RunInstantly(const PlainExpression::Operand* arguments, PlainValue* result = nullptr, bool* gave = nullptr);
  // The same run, of an instant function alone, with a value for each of its parameters in their order.
  static InstantFunction::Outcome RunInstant(const InstantFunction& function, const PlainExpression::Operand* given,
                                             PlainValue& result);
  int parameter_count() const { return parameter_count_; }
  // No parameter is by reference: a plain number or boolean that a variable gives is as good as the number itself.
  bool takes_values() const { return frame_prefix_ == parameter_count_; }
  // Its statements are instant, but for returns of plain expressions, and loops and ifs that cannot wait (an if with no
  // break outside its loops), so that it cannot wait itself: RunWith then runs it in one go through RunStraight. Known
  // once it is prepared.
  bool straight() const { return straight_ && straight_enabled; }
  // Off, such functions run by their nodes' ticks, for tests that compare the two ways.
  static inline bool straight_enabled = true;
  // RunWith of such a function: SUCCESS, or FAILURE when a loop's pass goes past the script's budget of steps.
  BHS RunStraight(const PlainExpression::Operand* arguments);

  // A call of `arguments` arguments may write each, a plain number or boolean, straight into the frame's slot of its
  // parameter (`SlotOf`), in place of giving it to RunWith: when the last call kept every parameter in a slot of the
  // frame, as the calls of a function that takes its arguments by value mostly do, and nothing else came among its
  // variables. The slot takes it when nobody but the node and its variable holds it, as TakeArguments would write it.
  bool takes_in_place(int arguments) const {
    return kept_ == arguments && kept_ == parameter_count_ && mem_.live() == static_cast<size_t>(kept_ + held_);
  }
  [[gnu::always_inline]] bool WriteInPlace(int argument, PlainValue plain) const {
    DynVal* slot = SlotOf(argument);
    return slot->refs() == 2 && slot->TryOverwriteWithPlain(plain.kind, plain.num);
  }
  DynVal* SlotOf(int argument) const { return mem_.At(parameter_count_ - 1 - argument); }
  // RunWith and RunStraight, once every argument is in its slot.
  BHS RunWithInPlace();
  // A tick of the node while it is RUNNING, as `runCatchingSignals` gives it, by its own execute and deinit, which no
  // function's node overrides.
  BHS Resume();
  BHS RunStraightInPlace() {
    held_ = 0;
    return RunStraightFramed(std::exchange(kept_, 0));
  }
  // Where the call that runs it now takes a plain number or boolean that it returns, or null when the call takes the
  // value from the stack. The call sets it for as long as it runs the node.
  PlainResult* result_taker = nullptr;
  // Null when it is not instant. Known once it is prepared, and kept for as long as the holder is.
  const InstantFunction* instant_function(std::shared_ptr<const InstantFunctions>& holder) const {
    holder = instant_holder_;
    return instant_;
  }

  const Ref<AST_FuncDecl> decl;

 protected:
  DynValDict mem_;

 private:
  struct Parameter {
    HashedName name;
    bool is_ref;
  };

  void Inflate();
  int TakeArguments(const PlainExpression::Operand* given);
  // The parameters that the last call left in the frame's slots, which the next one may take in place.
  int TakeKeptArguments(const PlainExpression::Operand* given);
  void EndFrame();
  void EndFrame(int framed);
  // The same, at the end of a straight run: its locals stay as they are when the next run writes each of them before
  // anything reads it (`held_`).
  void EndStraightFrame(int framed);
  void EndFrameApart(int framed);
  bool IsFrameSlot(int parameter, const DynVal* value) const {
    return value == frame_[parameter][0] || value == frame_[parameter][1];
  }
  BHS RunBody();
  void EndBody();
  // RunStraight once the arguments are taken, the first `framed` variables in slots of the frame.
  BHS RunStraightFramed(int framed);
  void RunStraightStatements(const Interpreter& interp, BHS& status);
  // RunWith once they are taken.
  BHS RunTaken();
  // A slot that only the node holds is as good as a new value.
  DynVal* TakeSlot(int parameter, const PlainExpression::Operand& plain) {
    for (DynVal* slot : frame_[parameter]) {
      if (slot->refs() == 1 && slot->TryOverwriteWithPlain(plain.plain_kind, plain.plain_num)) return slot;
    }
    return TakeNewSlot(parameter, plain);
  }
  DynVal* TakeNewSlot(int parameter, const PlainExpression::Operand& plain);

  std::vector<Parameter> parameters_;  // Last first, as they are popped.
  int parameter_count_ = 0;
  // Of each statement, for RunStraight: how it runs, known as the body is built. A write of a lone number needs no
  // expression run.
  enum class Straight : uint8_t { Instant, SetNumber, SetVariable, Loop, If, Return };
  struct StraightStatement {
    Straight kind = Straight::Instant;
    PlainValue number{0, DynVal::NONE};  // What SetNumber writes.
    BehaviorTreeNode* node = nullptr;    // Of `children`.
  };
  std::vector<StraightStatement> straight_statements_;
  // Two values for each parameter, which the node keeps from call to call. A plain argument goes into one that nobody
  // else holds any more: a value that a call returns is often its parameter's own, and is still on the stack when the
  // node runs its next call.
  std::vector<std::array<DynVal*, 2>> frame_;
  // A function's variables, but for a lambda's, begin with its parameters, in their order in parameters_. As a call
  // ends, those of the first frame_prefix_, which are not by reference, that are in slots of the frame stay among the
  // variables, where the next call of the node may write its plain arguments in place: kept_ of them.
  int frame_prefix_ = 0;
  int kept_ = 0;
  // A straight function whose first statements set each a local of its own to a number, with no two alike, writes
  // those before it reads any variable but its parameters. When its variables are its parameters and those locals
  // alone, each holding nothing but a number that nobody else holds, a run ends with them all in place, and the next
  // one writes them as it would write the spares: `held_` of them, after the parameters. `leading_` is their count.
  int held_ = 0;
  int leading_ = 0;
  const InstantFunction* instant_ = nullptr;
  std::shared_ptr<const InstantFunctions> instant_holder_;
  bool inflated_ = false;
  // Its statements are instant, but for returns of plain expressions, and loops and ifs that cannot wait: it cannot
  // wait, and has nothing to defer.
  bool straight_ = false;
  bool ended_ = false;      // In its last execute, which its deinit follows.
  bool cut_short_ = false;  // An error left its last run, whose statements may have run past its position.
};

class FuncNodeLambda : public FuncNodeAST {
 public:
  FuncNodeLambda(const Ref<AST_LambdaDecl>& decl, FuncCtx* fct);

  std::string inspect() const override;
  void init() override;
};

// A bound function that is used as a value.
class FuncNodeBind : public FuncNode {
 public:
  FuncNodeBind(Ref<FuncBindSymbol> symb, FuncCtx* fct);

  std::string inspect() const override;
  void init() override;
  HashedName GetName() const override;

 private:
  Ref<FuncBindSymbol> symb_;
};

}  // namespace tql
