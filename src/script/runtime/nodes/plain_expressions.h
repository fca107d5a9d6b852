// Expressions made of literals, variables and operators alone, each worked out by one node.
//
// Such an expression gives the same value, and fails with the same error, as the nodes of its parts would one after
// another; but what lies between them never goes through the value stack or the pool.
#pragma once

#include "script/runtime/ast/ast.h"
#include "script/runtime/hashed_name.h"
#include "script/runtime/nodes/operators.h"
#include "script/runtime/nodes/sequence_nodes.h"
#include "script/runtime/values/dyn_val_dict.h"

namespace tql {

class FieldSymbol;
class FieldSymbolAST;

class PlainExpression {
 public:
  // What a part of the expression gave: a plain number or boolean, or a value that somebody else keeps.
  struct Operand {
    Operand() = default;
    Operand(DynVal* value, DynVal::Kind kind, double num) : value(value), plain_kind(kind), plain_num(num) {}
    // Field by field, as it was written: a copy of the whole would read the pointer and the kind in one load, which
    // waits for the stores of both to reach the cache.
    Operand(const Operand& other) : value(other.value), plain_kind(other.plain_kind), plain_num(other.plain_num) {}
    Operand& operator=(const Operand& other) {
      value = other.value;
      plain_kind = other.plain_kind;
      plain_num = other.plain_num;
      return *this;
    }

    DynVal::Kind kind() const { return value ? value->type() : plain_kind; }
    double num() const { return value ? value->num() : plain_num; }
    bool bval() const { return operators::IsTrue(num()); }

    DynVal* value;
    DynVal::Kind plain_kind;
    double plain_num;
  };

  enum class Cast : uint8_t { Keep, ToInt, ToText };

  static Operand Of(DynVal* value) { return {value, DynVal::NONE, 0}; }
  // The same, with the value's kind and number as they are now, which the steps of an expression read without asking
  // whether the operand is a value: nothing changes a value while they run.
  static Operand Read(DynVal* value) { return {value, value->type(), value->num()}; }
  static Operand Plain(DynVal::Kind kind, double num) { return {nullptr, kind, num}; }
  // The operators, as scripts see them. A text that one makes is written into `text`, and given as Read gives it.
  static Operand Binary(EnumBinaryOp op, const Operand& left, const Operand& right, DynVal& text);
  static Operand Unary(EnumUnaryOp op, const Operand& operand);
  static Cast CastTo(uint64_t type);
  static Operand Apply(Cast cast, const Operand& operand, DynVal& text);

  // Whether the record holds literals, variables and operators alone. An element or a member is read by its node.
  static bool IsPlain(const AST_Base& record);
  explicit PlainExpression(const AST_Base& record);
  PlainExpression(const PlainExpression&) = delete;
  ~PlainExpression();

  // It stays valid until the next run.
  Operand Run();
  // A lone variable, whose own value is what its node would push.
  bool gives_own_value() const { return is_variable_; }
  // The same as Run, for a caller that reads a lone variable or number in line, as arguments mostly are: `scopes` (the
  // interpreter) finds the variable as Run would.
  template <class Scopes>
  [[gnu::always_inline]] Operand RunInLine(const Scopes& scopes) {
    if (is_variable_) return Of(scopes.GetScopeValue(vars_[0]));
    if (is_number_) return Plain(static_cast<DynVal::Kind>(steps_[0].code), steps_[0].number);
    return Run();
  }
  // The place of a lone variable, or null; and whether it is a lone number or boolean, with its kind and number.
  VarSlot* lone_variable() { return is_variable_ ? &vars_[0] : nullptr; }
  bool is_lone_number() const { return is_number_; }
  PlainValue lone_number() const { return {steps_[0].number, static_cast<DynVal::Kind>(steps_[0].code)}; }
  // A new value, which nobody holds yet, or the variable's own.
  DynVal* RunToValue();
  // Into a value that nobody else sees yet.
  static void Write(const Operand& operand, DynVal& target);
  // A new value of it, which nobody holds yet.
  static DynVal* ToValue(const Operand& operand) {
    if (!operand.value) return DynVal::NewPlain(operand.plain_kind, operand.plain_num);
    DynVal* value = DynVal::New();
    value->ValueCopyFrom(*operand.value);
    return value;
  }

 private:
  // A binary operator whose operands are literals or variables is one step, followed by those of its operands. The
  // steps end with End, so that running them tests nothing but the kind of each.
  // clang-format off
  enum class Op : uint8_t {
    Constant, Number, Variable, Unary, Binary, BinaryOfLeaves, Cast, Decide, ToBool, End
  };
  // clang-format on

  // What a run reads of a step, and no more, so that the steps of an expression lie in a few lines of the cache.
  struct Step {
    Op op;
    uint8_t code = 0;  // The operator, or a number's kind.
    int32_t skip = 0;  // How many steps a deciding operand of AND or OR passes over.
    double number = 0;
    DynVal* own = nullptr;   // Its own value, in `own_`.
    VarSlot* var = nullptr;  // The variable's, in `vars_`.
  };

  // `texts` takes the literals' texts, by step.
  void Compile(const AST_Base& record, std::vector<std::pair<int, std::string>>& texts);
  DynVal* Variable(Step& step);
  Operand Leaf(Step& leaf);
  bool NumberOf(Step& leaf, double& number);
  // The binary operator of leaves at the step, and its two leaves after it.
  Operand RunBinaryOfLeaves(Step* step);
  [[gnu::always_inline]] Operand RunSteps();
  [[gnu::noinline]] Operand RunStepsApart();
  void Add(Step step) { steps_.push_back(step); }
  int Size() const { return static_cast<int>(steps_.size()); }

  std::vector<Step> steps_;
  std::vector<VarSlot> vars_;  // Where each variable was found last, in the order of the steps.
  std::vector<Operand> operands_;
  std::unique_ptr<DynVal[]> own_;  // Literals, and texts that the expression makes, by step.
  // The commonest kinds, which are worked out without going through the steps.
  bool is_binary_of_leaves_ = false;
  bool is_variable_ = false;
  bool is_leaf_ = false;    // A lone variable or literal.
  bool is_number_ = false;  // A lone number or boolean.
};

// Pushes the expression's value.
class ExprNode : public BehaviorTreeTerminalNode {
 public:
  explicit ExprNode(const AST_Base& record);
  std::string inspect() const override { return "(expression) ->"; }
  void init() override;

  // Whether the value that it would push passes as true.
  bool Test() { return expression_.Run().bval(); }
  PlainExpression& expression() { return expression_; }
  PlainExpression::Operand Run() { return expression_.Run(); }
  template <class Scopes>
  [[gnu::always_inline]] PlainExpression::Operand RunInLine(const Scopes& scopes) {
    return expression_.RunInLine(scopes);
  }
  // What it would push, from what it gave.
  DynVal* ToValue(const PlainExpression::Operand& result) const {
    return expression_.gives_own_value() ? result.value : PlainExpression::ToValue(result);
  }

 private:
  PlainExpression expression_;
};

// Where the call of a function takes a number or a boolean that the function returns, instead of a value on the stack.
struct PlainResult {
  PlainValue value;
  bool given = false;
};

// A return of a plain expression: it pushes the value, as the expression's node would, and returns, as the return's
// node would after it, in one tick. A plain number or boolean goes where the call takes it, when the call takes it.
class ReturnValueNode : public BehaviorTreeTerminalNode {
 public:
  // `taker` is where the function that it returns from is told where its call takes it, or null.
  ReturnValueNode(const AST_Base& record, PlainResult* const* taker) : expression_(record), taker_(taker) {}
  std::string inspect() const override { return "(expression) -> return"; }
  void init() override;
  BHS execute() override { return kReturnSignal; }

 private:
  PlainExpression expression_;
  PlainResult* const* taker_;
};

// Sets a variable of the current scope to the expression's value.
class SetVarNode : public BehaviorTreeTerminalNode {
 public:
  SetVarNode(HashedName name, const AST_Base& value);
  std::string inspect() const override { return name_.ToString() + " <- ="; }
  void init() override;
  const HashedName& name() const { return name_; }

  PlainExpression& value() { return value_; }
  // As the variable takes the value that the expression gave.
  [[gnu::always_inline]] void Assign(DynVal& variable, const PlainExpression::Operand& value) {
    if (value.value == &variable) return;
    if (value.value) return variable.Overwrite(*value.value);
    if (variable.TryOverwriteWithPlain(value.plain_kind, value.plain_num)) return;
    PlainExpression::Write(PlainExpression::Operand(value), content_);  // A copy: the value stays in registers.
    variable.Overwrite(content_);
  }
  // The same as init, into `scope`, the current one, with `scopes` (the interpreter) finding what the value reads: for
  // a caller that holds both, as the body of a function that runs in one step does.
  template <class Scopes>
  [[gnu::always_inline]] void InitIn(const Scopes& scopes, DynValDict& scope) {
    SetTo(value_.RunInLine(scopes), scope);
  }
  [[gnu::always_inline]] void SetTo(const PlainExpression::Operand& value, DynValDict& scope) {
    if (DynVal* spare = scope.TakeSpare(name_.n)) return Assign(*spare, value);
    if (DynVal* variable = scope.TryGet(name_.n, var_.local)) return Assign(*variable, value);
    if (value.value) return scope.SetCopy(name_, *value.value);
    scope.SetPlain(name_, value.plain_kind, value.plain_num);
  }

 private:
  HashedName name_;
  PlainExpression value_;
  DynVal content_;  // What an existing variable takes.
  VarSlot var_;
};

}  // namespace tql
