// Expressions made of literals, variables, elements of arrays and operators alone, each worked out by one node.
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
  static Operand Plain(DynVal::Kind kind, double num) { return {nullptr, kind, num}; }
  // The operators, as scripts see them. A text that one makes is written into `text`.
  static Operand Binary(EnumBinaryOp op, const Operand& left, const Operand& right, DynVal& text);
  static Operand Unary(EnumUnaryOp op, const Operand& operand);
  static Cast CastTo(uint64_t type);
  static Operand Apply(Cast cast, const Operand& operand, DynVal& text);

  // Whether the record holds literals, variables, elements and operators alone.
  static bool IsPlain(const AST_Base& record);
  // Whether the record reads an element of an array, and is plain.
  static bool IsPlainElement(const AST_Base& record);
  explicit PlainExpression(const AST_Base& record);
  PlainExpression(const PlainExpression&) = delete;

  // It stays valid until the next run.
  Operand Run();
  // Finds each variable that it reads, for RunBound. False when one of them is missing.
  bool Bind();
  // Finds again, in the scope that Bind found them in, the variables that it found there, in the slots that they were
  // in: for as long as its stamp and its count of names are the same, each slot holds the same name.
  void Rebind(const DynValDict& scope);
  // The same as Run, with the variables that Bind found, for as long as none comes or goes.
  Operand RunBound();
  // Whether what RunBound gives passes as true.
  bool TestBound();
  // A lone variable or an element, whose own value is what its nodes would push.
  bool gives_own_value() const {
    return is_variable_ || (!steps_.empty() && steps_.back().op == Op::Element);
  }
  // The same as Run, for a caller that reads a lone variable or number in line, as arguments mostly are: `scopes` (the
  // interpreter) finds the variable as Run would.
  template <class Scopes>
  [[gnu::always_inline]] Operand RunInLine(const Scopes& scopes) {
    if (is_variable_) return Of(scopes.GetScopeValue(steps_[0].var));
    if (is_number_) return Plain(static_cast<DynVal::Kind>(steps_[0].code), steps_[0].number);
    return Run();
  }
  // A new value, which nobody holds yet, or the variable's or the element's own.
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
  // A binary operator whose operands are literals or variables is one step, followed by those of its operands.
  enum class Op : uint8_t { Constant, Number, Variable, Unary, Binary, BinaryOfLeaves, Cast, Decide, ToBool, Element };

  struct Step {
    Op op;
    uint8_t code = 0;  // The operator, or a number's kind.
    int32_t skip = 0;  // How many steps a deciding operand of AND or OR passes over.
    double number = 0;
    HashedName name;          // A literal's text.
    VarSlot var;              // Where a variable was found last.
    DynVal* bound = nullptr;  // The variable or the literal, as Bind found it.
    DynVal* own = nullptr;    // Its own value, in `own_`.
    int32_t slot = -1;        // Where Bind found the variable in the current scope; -1 when among the globals.
  };

  void Compile(const AST_Base& record);
  template <bool kBound>
  DynVal* Variable(Step& step) const;
  template <bool kBound>
  Operand Leaf(Step& leaf);
  template <bool kBound>
  bool NumberOf(Step& leaf, double& number);
  template <bool kBound>
  Operand RunAs();
  template <bool kBound>
  // The binary operator of leaves at the step, and its two leaves after it.
  Operand RunBinaryOfLeaves(Step* step);
  template <bool kBound>
  [[gnu::always_inline]] Operand RunSteps();
  [[gnu::noinline]] Operand RunStepsApart();
  // The element of an array at an index, as the array's node reads it.
  Operand Element(const Operand& array, const Operand& index, DynVal& own);
  [[gnu::noinline]] Operand FailElement(const Operand& array, int at, DynVal& own);
  void Add(Step step) { steps_.push_back(std::move(step)); }
  int Size() const { return static_cast<int>(steps_.size()); }

  std::vector<Step> steps_;
  std::vector<Operand> operands_;
  std::unique_ptr<DynVal[]> own_;     // Literals, and texts that the expression makes, by step.
  // The commonest kinds, which are worked out without going through the steps.
  bool is_binary_of_leaves_ = false;
  bool is_variable_ = false;
  bool is_leaf_ = false;  // A lone variable or literal.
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
  bool Bind() { return expression_.Bind(); }
  void Rebind(const DynValDict& scope) { expression_.Rebind(scope); }
  bool TestBound();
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

  // Finds the variable and those that the value reads, for RunBound. False when one of them is missing.
  bool Bind();
  void Rebind(const DynValDict& scope) {
    bound_ = scope.At(slot_);
    value_.Rebind(scope);
  }
  // The same as init, with what Bind found, for as long as no variable comes or goes.
  void RunBound();

 private:
  void Assign(DynVal& variable, const PlainExpression::Operand& value);

  HashedName name_;
  PlainExpression value_;
  DynVal content_;  // What an existing variable takes.
  VarSlot var_;
  DynVal* bound_ = nullptr;
  size_t slot_ = 0;  // Of bound_, in the current scope.
};

// A `while` whose condition is a plain expression, and whose body sets variables to plain expressions. Once all of
// their variables are there, nothing in it can add one or take one away, so a run of the loop finds them once rather
// than at every read and write. A loop that runs again in a scope filled as before, as in the next call of its function,
// finds them again by their slots.
class PlainLoop {
 public:
  // Null when the loop is not such.
  static std::unique_ptr<PlainLoop> Of(BehaviorTreeNode& condition, BehaviorTreeNode& body);
  PlainLoop(ExprNode& condition, SequentialNode& body);
  PlainLoop(const PlainLoop&) = delete;

  // Runs the loop to its end, as its nodes would: SUCCESS, or FAILURE for a pass past the script's budget of steps.
  // NONE, with nothing done, when a variable is missing: the nodes then run a pass, which makes it or fails.
  BHS Run();

 private:
  bool Bind();
  void Rebind(const DynValDict& scope);

  ExprNode& condition_;
  SequentialNode& body_;
  std::vector<SetVarNode*> statements_;  // The body's.
  // The scope as the last Bind found it, and the filling of the globals then.
  const DynValDict* scope_ = nullptr;
  uint64_t scope_stamp_ = 0;
  size_t scope_live_ = 0;
  uint64_t globals_filling_ = 0;
};

}  // namespace tql
