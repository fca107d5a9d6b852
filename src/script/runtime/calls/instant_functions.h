// Functions that cannot wait, run in one go without nodes.
//
// A script function is instant when its body only sets its own variables to expressions, chooses with `if` and
// returns one value or none; and when its expressions are literals, its variables, operators and calls of instant
// functions, itself included. Nothing that such a function does is seen outside its own variables, so it can run on
// plain numbers and booleans in frames of its own. Its operators are those of the nodes (nodes/operators.h). Whatever
// the run meets that it does not handle (a text or an object, a variable that is not set yet, a remainder of a
// division by zero, calls deeper than the script stacks would hold, or more than the script's budget of steps has
// left), it gives up, leaving everything as it was, and the call runs its nodes from the start: they give the same
// result, or the same error with the same call stack, or fail at the same call.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "script/runtime/ast/ast.h"
#include "script/runtime/nodes/operators.h"
#include "script/runtime/values/dyn_val.h"

namespace tql {

class InstantFunction {
 public:
  // A number or a boolean. Kind NONE is a variable that has not been set.
  using Value = PlainValue;

  // A function with more parameters and variables runs its nodes.
  static constexpr int kMostVariables = 16;

  // What a run gave.
  enum class Outcome : uint8_t { GaveUp, Nothing, OneValue };

  static bool IsPlain(DynVal::Kind kind) { return kind == DynVal::NUMBER || kind == DynVal::BOOL; }
  // Whether a value is a plain number or boolean, which the run can take as such.
  static bool TryPlain(const DynVal& value, Value& plain) {
    if (!value.IsBareNumberOrBool()) return false;
    plain = {value.num(), value.type()};
    return true;
  }

  // With a value for each parameter, in their order.
  Outcome Run(const Value* arguments, Value& result) const;
  // The same, for a call that has not gone on the call stacks, of which it takes an entry each as it runs: with the
  // frame's first values set to the parameters. `calls` is how many calls beyond it the stacks hold, `values` the room
  // on the value stack, and `steps` what is left of the budget of steps, which a run that does not give up takes from.
  [[gnu::always_inline]] Outcome RunAsCall(Value* frame, Value& result, int calls, int values, int64_t& steps) const {
    Budget budget{.calls = calls, .values = values - stack_need_, .steps = steps};
    if (budget.values < 0 || budget.calls < 0) return Outcome::GaveUp;
    const Outcome outcome = RunBody(frame, result, budget);
    if (outcome != Outcome::GaveUp) steps = budget.steps;
    return outcome;
  }
  int parameter_count() const { return parameters_; }

  // Off, every call runs its nodes. For tests, which compare the two.
  static inline bool enabled = true;

 private:
  friend class InstantFunctions;
  class Compiler;
  // What a run may still take: calls on the stacks, values on the value stack, and steps.
  struct Budget {
    int calls;
    int values;
    int64_t steps;
  };

  enum class Op : uint8_t { Constant, Variable, Negate, Not, ToInt, Binary, BinaryOfLeaves, And, Or, Call };
  struct Expression {
    Op op;
    EnumBinaryOp binary{};
    int32_t slot = 0;    // Of a variable.
    int32_t left = -1;   // The operand, or where the arguments of a call begin in `arguments_`.
    int32_t right = -1;  // The second operand, or the number of arguments.
    Value constant{0, DynVal::NONE};
    const InstantFunction* callee = nullptr;
  };
  // The body is a list of statements, in which an `if` is a test of each condition and a jump past what follows.
  enum class Kind : uint8_t { Set, Test, Jump, Return };
  struct Statement {
    Kind kind;
    int32_t slot = 0;    // Of the variable that it sets.
    int32_t value = -1;  // The expression: what it sets, tests or returns. None for a return of nothing.
    int32_t target = 0;  // Where a jump, or a test that fails, goes on.
  };

  static bool Leaf(const Expression& leaf, const Value* frame, Value& out);
  bool Operand(int32_t index, const Value* frame, Value& out, Budget& budget) const;
  bool Evaluate(const Expression& expression, const Value* frame, Value& out, Budget& budget) const;
  bool Call(const Expression& call, const Value* frame, Value& out, Budget& budget) const;
  Outcome RunBody(Value* frame, Value& result, Budget& budget) const;

  int32_t parameters_ = 0;
  int32_t slots_ = 0;  // The parameters, then the variables that the function sets.
  // How many values the nodes of one of its calls may hold on the value stack at once, at most, as the builder of the
  // nodes reckons them (Interpreter::ValuesHeld).
  int32_t stack_need_ = 1;
  std::vector<Expression> expressions_;
  std::vector<Statement> statements_;
  std::vector<int32_t> arguments_;  // The expressions of the arguments of each call, one call after another.
};

// The instant functions of the scripts that are loaded, found once for each function.
class InstantFunctions {
 public:
  // Null when the function is not instant. It stays valid for as long as the holder is kept.
  static const InstantFunction* Of(const Ref<AST_FuncDecl>& decl, std::shared_ptr<const InstantFunctions>& holder);
  static bool IsInstant(const Ref<AST_FuncDecl>& decl) {
    std::shared_ptr<const InstantFunctions> holder;
    return Of(decl, holder) != nullptr;
  }
  // The functions of a reload are new.
  static void Clear();

 private:
  struct Entry {
    Ref<AST_FuncDecl> decl;  // Kept, so that no other declaration comes to stand at its address.
    InstantFunction function;
    bool found = false;  // Whether it is known whether it is instant.
    bool instant = false;
    bool own_body = false;  // Whether its own statements and expressions are instant, whatever its callees are.
    std::vector<Entry*> callees;
  };

  static std::shared_ptr<InstantFunctions>& Current();
  Entry& EntryOf(const Ref<AST_FuncDecl>& decl);
  void Find(Entry& root);

  std::unordered_map<const AST_FuncDecl*, std::unique_ptr<Entry>> entries_;
};

}  // namespace tql
