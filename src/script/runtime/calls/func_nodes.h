// The nodes that run functions. Each running call has one to itself, and with it its own variables.
#pragma once

#include <array>

#include "script/runtime/calls/func_args_info.h"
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
  int parameter_count() const { return parameter_count_; }

  // A call of `arguments` arguments may write each, a plain number or boolean, straight into the frame's slot of its
  // parameter (`SlotOf`), in place of giving it to RunWith: when the last call kept every parameter in a slot of the
  // frame, as the calls of a function that takes its arguments by value mostly do, and nothing else came among its
  // variables. The slot takes it when nobody but the node and its variable holds it, as TakeArguments would write it.
  bool takes_in_place(int arguments) const {
    return kept_ == arguments && kept_ == parameter_count_ && mem_.live() == static_cast<size_t>(kept_);
  }
  [[gnu::always_inline]] bool WriteInPlace(int argument, PlainValue plain) const {
    DynVal* slot = SlotOf(argument);
    return slot->refs() == 2 && slot->TryOverwriteWithPlain(plain.kind, plain.num);
  }
  DynVal* SlotOf(int argument) const { return mem_.At(parameter_count_ - 1 - argument); }
  // RunWith, once every argument is in its slot.
  BHS RunWithInPlace();
  // A tick of the node while it is RUNNING, as `runCatchingSignals` gives it, by its own execute and deinit, which no
  // function's node overrides.
  BHS Resume();
  // Where the call that runs it now takes a plain number or boolean that it returns, or null when the call takes the
  // value from the stack. The call sets it for as long as it runs the node.
  PlainResult* result_taker = nullptr;

  const Ref<AST_FuncDecl> decl;

 protected:
  DynValDict mem_;

 private:
  struct Parameter {
    HashedName name;
    bool is_ref;
  };

  void Inflate();
  void TakeArguments(const PlainExpression::Operand* given);
  // The parameters that the last call left in the frame's slots, which the next one may take in place.
  int TakeKeptArguments(const PlainExpression::Operand* given);
  void EndFrame();
  bool IsFrameSlot(int parameter, const DynVal* value) const {
    return value == frame_[parameter][0] || value == frame_[parameter][1];
  }
  BHS RunBody();
  void EndBody();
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
  // Two values for each parameter, which the node keeps from call to call. A plain argument goes into one that nobody
  // else holds any more: a value that a call returns is often its parameter's own, and is still on the stack when the
  // node runs its next call.
  std::vector<std::array<DynVal*, 2>> frame_;
  // A function's variables, but for a lambda's, begin with its parameters, in their order in parameters_. As a call
  // ends, those of the first frame_prefix_, which are not by reference, that are in slots of the frame stay among the
  // variables, where the next call of the node may write its plain arguments in place: kept_ of them.
  int frame_prefix_ = 0;
  int kept_ = 0;
  bool inflated_ = false;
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
