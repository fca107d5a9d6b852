#include "script/runtime/calls/instant_functions.h"

#include <unordered_set>

#include "script/runtime/ast/ast_util.h"
#include "script/runtime/calls/func_args_info.h"
#include "script/runtime/interpreter.h"
#include "script/runtime/nodes/operators.h"
#include "script/runtime/nodes/plain_expressions.h"
#include "script/runtime/symbols/func_symbols.h"

namespace tql {
namespace {

using Value = InstantFunction::Value;
using operators::Boolean;
using operators::IsTrue;
using operators::Number;

// A remainder of a division by zero, and whatever else the nodes must work out, is left to them.
[[gnu::always_inline]] inline bool Binary(EnumBinaryOp op, const Value& a, const Value& b, Value& out) {
  return operators::OfPlain(op, a, b, out);
}

}  // namespace

// Room on the script stacks that the nodes of the calls would take, had they run instead, and the steps of the
// script's budget that are left, of which each call takes one as its node would.
// Makes the compact form of a function's body, or finds that it is not instant.
class InstantFunction::Compiler {
 public:
  using CalleeOf = std::function<const InstantFunction*(const Ref<AST_FuncDecl>&)>;

  Compiler(InstantFunction& function, CalleeOf callee_of) : function_(function), callee_of_(std::move(callee_of)) {}

  bool Compile(const AST_FuncDecl& decl) {
    if (dynamic_cast<const AST_LambdaDecl*>(&decl)) return false;
    for (const Ref<AST_Base>& record : AST_Util::fparams(decl)) {
      const auto* parameter = dynamic_cast<const AST_VarDecl*>(record.get());
      if (!parameter || AST_Util::IsRef(*parameter)) return false;
      const uint64_t name = AST_Util::Name(*parameter).n;
      if (std::ranges::find(slots_, name) != slots_.end()) return false;
      slots_.push_back(name);
    }
    function_.parameters_ = static_cast<int32_t>(slots_.size());
    const AST* body = AST_Util::block(decl);
    if (!body) return false;
    FindSetVariables(*body);
    if (std::ssize(slots_) > kMostVariables) return false;
    function_.slots_ = static_cast<int32_t>(slots_.size());

    if (!Statements(body->children)) return false;
    // With one more for the function's own steps.
    function_.stack_need_ = values_held_ + 1;
    return true;
  }

 private:
  // Each variable that the body sets has a slot, whether or not it is set before it is read.
  void FindSetVariables(const AST_Base& record) {
    if (const auto* write = dynamic_cast<const AST_Call*>(&record); write && write->type == EnumCall::VARW) {
      const uint64_t name = AST_Util::Name(*write).n;
      if (std::ranges::find(slots_, name) == slots_.end()) slots_.push_back(name);
    }
    for (const Ref<AST_Base>& child : AST_Util::GetChildren(&record)) FindSetVariables(*child);
  }

  int32_t Emit(const Statement& statement) {
    function_.statements_.push_back(statement);
    return static_cast<int32_t>(function_.statements_.size()) - 1;
  }
  int32_t Next() const { return static_cast<int32_t>(function_.statements_.size()); }

  // A list of statements in the order in which their nodes run. A value that one leaves must be taken by a write that
  // follows in the same list.
  bool Statements(std::span<const Ref<AST_Base>> list) {
    std::vector<int32_t> values;
    return Each(list, values) && values.empty();
  }

  bool Each(std::span<const Ref<AST_Base>> list, std::vector<int32_t>& values) {
    for (const Ref<AST_Base>& child : list) {
      if (!One(*child, values)) return false;
    }
    return true;
  }

  bool One(const AST_Base& record, std::vector<int32_t>& values) {
    if (typeid(record) == typeid(AST_Interim)) return Each(static_cast<const AST&>(record).children, values);
    if (const auto* write = dynamic_cast<const AST_Call*>(&record); write && write->type == EnumCall::VARW) {
      // A write takes the one value before it: several pending values would be worked out in another order.
      if (values.size() != 1 || !write->children.empty()) return false;
      Emit({.kind = Kind::Set, .slot = SlotOf(AST_Util::Name(*write).n), .value = values.back()});
      values.pop_back();
      return true;
    }
    if (const auto* ret = dynamic_cast<const AST_Return*>(&record)) {
      if (!values.empty() || ret->children.size() > 1) return false;
      int32_t value = -1;
      if (!ret->children.empty() && (value = Held(*ret->children[0])) < 0) return false;
      Emit({.kind = Kind::Return, .value = value});
      return true;
    }
    if (const auto* block = dynamic_cast<const AST_Block*>(&record)) {
      if (IsValueBlock(*block)) return PushValue(record, values);
      if (!values.empty()) return false;
      if (block->type == EnumBlock::IF) return If(*block);
      // Blocks keep no variables of their own.
      if (block->type == EnumBlock::SEQ || block->type == EnumBlock::GROUP) return Statements(block->children);
      return false;
    }
    return PushValue(record, values);
  }

  bool PushValue(const AST_Base& record, std::vector<int32_t>& values) {
    const int32_t value = Held(record);
    if (value < 0) return false;
    values.push_back(value);
    return true;
  }

  // Conditions and branches alternate; a last branch alone is `else`. Each condition that fails goes on to the next,
  // and each branch but the last leaves the `if` at its end.
  bool If(const AST_Block& block) {
    const auto& children = block.children;
    if (children.size() < 2) return false;
    std::vector<int32_t> leaves;
    for (size_t i = 0; i < children.size(); i += 2) {
      const bool is_else = i + 1 == children.size();
      int32_t test = -1;
      if (!is_else) {
        const int32_t condition = Held(*children[i]);
        if (condition < 0) return false;
        test = Emit({.kind = Kind::Test, .value = condition});
      }
      if (!Statements({&children[is_else ? i : i + 1], 1})) return false;
      if (i + 2 < children.size()) leaves.push_back(Emit({.kind = Kind::Jump}));
      if (test >= 0) function_.statements_[test].target = Next();
    }
    for (const int32_t leave : leaves) function_.statements_[leave].target = Next();
    return true;
  }

  // A group of one expression, as a condition is wrapped.
  static bool IsValueBlock(const AST_Block& block) {
    return block.type == EnumBlock::GROUP && block.children.size() == 1 && IsExpression(*block.children[0]);
  }

  static bool IsExpression(const AST_Base& record) {
    if (const auto* call = dynamic_cast<const AST_Call*>(&record)) {
      return call->type == EnumCall::VAR || call->type == EnumCall::FUNC;
    }
    if (typeid(record) == typeid(AST_Interim)) {
      const auto children = AST_Util::GetChildren(&record);
      return children.size() == 1 && IsExpression(*children[0]);
    }
    return dynamic_cast<const AST_Literal*>(&record) || dynamic_cast<const AST_BinaryOpExp*>(&record) ||
           dynamic_cast<const AST_UnaryOpExp*>(&record) || dynamic_cast<const AST_TypeCast*>(&record);
  }

  int32_t SlotOf(uint64_t name) const { return static_cast<int32_t>(std::ranges::find(slots_, name) - slots_.begin()); }

  int32_t Add(const Expression& expression) {
    function_.expressions_.push_back(expression);
    return static_cast<int32_t>(function_.expressions_.size()) - 1;
  }

  // An expression that a statement works out, whose nodes would hold values that its function's nodes reckon with.
  int32_t Held(const AST_Base& record) {
    values_held_ = std::max(values_held_, Interpreter::ValuesHeld(record));
    return ExpressionOf(record);
  }

  // Its index, or -1 when it is not instant.
  int32_t ExpressionOf(const AST_Base& record) {
    const auto children = AST_Util::GetChildren(&record);
    const auto only_child = [&] { return children.size() == 1 ? ExpressionOf(*children[0]) : -1; };
    if (const auto* literal = dynamic_cast<const AST_Literal*>(&record)) {
      if (literal->type == EnumLiteral::NUM) return Add({.op = Op::Constant, .constant = Number(literal->nval)});
      if (literal->type == EnumLiteral::BOOL) return Add({.op = Op::Constant, .constant = Boolean(literal->nval == 1)});
      return -1;
    }
    if (const auto* call = dynamic_cast<const AST_Call*>(&record)) {
      if (call->type == EnumCall::FUNC) return CallOf(*call);
      if (call->type != EnumCall::VAR || !children.empty()) return -1;
      const int32_t slot = SlotOf(AST_Util::Name(*call).n);
      // Any other name is a global's.
      return slot < function_.slots_ ? Add({.op = Op::Variable, .slot = slot}) : -1;
    }
    if (const auto* binary = dynamic_cast<const AST_BinaryOpExp*>(&record)) {
      const bool is_logic = operators::IsLogic(binary->type);
      if (children.size() != 2 || (!is_logic && !operators::IsArithmetic(binary->type))) return -1;
      const int32_t left = ExpressionOf(*children[0]);
      const int32_t right = left < 0 ? -1 : ExpressionOf(*children[1]);
      if (right < 0) return -1;
      const Op op = !is_logic ? Op::Binary : binary->type == EnumBinaryOp::AND ? Op::And : Op::Or;
      const auto is_leaf = [&](int32_t operand) {
        const Op leaf = function_.expressions_[operand].op;
        return leaf == Op::Constant || leaf == Op::Variable;
      };
      const bool of_leaves = op == Op::Binary && is_leaf(left) && is_leaf(right);
      return Add({.op = of_leaves ? Op::BinaryOfLeaves : op, .binary = binary->type, .left = left, .right = right});
    }
    if (const auto* unary = dynamic_cast<const AST_UnaryOpExp*>(&record)) {
      const int32_t operand = only_child();
      if (operand < 0) return -1;
      if (unary->type == EnumUnaryOp::NEG) return Add({.op = Op::Negate, .left = operand});
      if (unary->type == EnumUnaryOp::NOT) return Add({.op = Op::Not, .left = operand});
      return -1;
    }
    if (const auto* cast = dynamic_cast<const AST_TypeCast*>(&record)) {
      const PlainExpression::Cast to = PlainExpression::CastTo(cast->ntype);
      if (to == PlainExpression::Cast::ToText) return -1;
      const int32_t operand = only_child();
      return to == PlainExpression::Cast::Keep || operand < 0 ? operand : Add({.op = Op::ToInt, .left = operand});
    }
    if (const auto* block = dynamic_cast<const AST_Block*>(&record)) return IsValueBlock(*block) ? only_child() : -1;
    if (typeid(record) == typeid(AST_Interim)) return only_child();
    return -1;
  }

  // Of a script function, with a value given for each of its parameters.
  int32_t CallOf(const AST_Call& call) {
    const FuncArgsInfo given{call.cargs_bits};
    if (given.CountArgs() != std::ssize(call.children) || call.cargs_bits >> FuncArgsInfo::kCountBits != 0) return -1;
    const auto symbol = Interpreter::instance().ResolveFuncSymbol(call).As<FuncSymbolAST>();
    if (!symbol || std::ssize(AST_Util::fparams(*symbol->decl)) != given.CountArgs()) return -1;
    const InstantFunction* callee = callee_of_(symbol->decl);
    if (!callee) return -1;
    std::vector<int32_t> arguments;
    for (const Ref<AST_Base>& argument : call.children) {
      arguments.push_back(ExpressionOf(*argument));
      if (arguments.back() < 0) return -1;
    }
    auto& all = function_.arguments_;
    const auto first = static_cast<int32_t>(all.size());
    all.insert(all.end(), arguments.begin(), arguments.end());
    return Add({.op = Op::Call, .left = first, .right = static_cast<int32_t>(arguments.size()), .callee = callee});
  }

  InstantFunction& function_;
  CalleeOf callee_of_;
  std::vector<uint64_t> slots_;
  int32_t values_held_ = 0;
};

InstantFunction::Outcome InstantFunction::Run(const Value* arguments, Value& result) const {
  const Interpreter& interp = Interpreter::instance();
  Budget budget{
      .calls = interp.CallsThatFit(),
      .values = interp.stack.Room() - stack_need_,
      .steps = interp.steps_left(),
  };
  // A full stack of scopes, as in the modules' first run, binds before the call stacks do.
  if (budget.values < 0 || budget.calls < 0) return Outcome::GaveUp;
  Value frame[kMostVariables];
  // Field by field: the arguments were just written so, and a copy of whole values would wait for those stores.
  for (int32_t i = 0; i < parameters_; ++i) {
    frame[i].num = arguments[i].num;
    frame[i].kind = arguments[i].kind;
  }
  const Outcome outcome = RunBody(frame, result, budget);
  if (outcome != Outcome::GaveUp) Interpreter::instance().set_steps_left(budget.steps);
  return outcome;
}

InstantFunction::Outcome InstantFunction::RunBody(Value* frame, Value& result, Budget& budget) const {
  for (int32_t i = parameters_; i < slots_; ++i) frame[i].kind = DynVal::NONE;
  const Statement* const statements = statements_.data();
  for (int32_t next = 0, end = static_cast<int32_t>(statements_.size()); next < end;) {
    const Statement& statement = statements[next++];
    switch (statement.kind) {
      case Kind::Set: {
        Value value;
        if (!Operand(statement.value, frame, value, budget)) return Outcome::GaveUp;
        frame[statement.slot] = value;
        break;
      }
      case Kind::Test: {
        Value test;
        if (!Operand(statement.value, frame, test, budget)) return Outcome::GaveUp;
        if (!IsTrue(test.num)) next = statement.target;
        break;
      }
      case Kind::Jump: next = statement.target; break;
      case Kind::Return:
        if (statement.value < 0) return Outcome::Nothing;
        return Operand(statement.value, frame, result, budget) ? Outcome::OneValue : Outcome::GaveUp;
    }
  }
  return Outcome::Nothing;
}

[[gnu::always_inline]] inline bool InstantFunction::Leaf(const Expression& leaf, const Value* frame, Value& out) {
  out = leaf.op == Op::Constant ? leaf.constant : frame[leaf.slot];
  return out.kind != DynVal::NONE;
}

// Literals, variables, and operators of two of them, as most operands are, without a call of their own.
[[gnu::always_inline]] inline bool InstantFunction::Operand(int32_t index, const Value* frame, Value& out,
                                                            Budget& budget) const {
  const Expression& expression = expressions_[index];
  switch (expression.op) {
    case Op::Constant:
    case Op::Variable: return Leaf(expression, frame, out);
    case Op::BinaryOfLeaves: {
      Value left;
      Value right;
      return Leaf(expressions_[expression.left], frame, left) && Leaf(expressions_[expression.right], frame, right) &&
             Binary(expression.binary, left, right, out);
    }
    default: return Evaluate(expression, frame, out, budget);
  }
}

bool InstantFunction::Evaluate(const Expression& expression, const Value* frame, Value& out, Budget& budget) const {
  switch (expression.op) {
    case Op::Constant: out = expression.constant; return true;
    case Op::Variable: out = frame[expression.slot]; return out.kind != DynVal::NONE;
    case Op::Negate:
    case Op::Not:
      return Operand(expression.left, frame, out, budget) &&
             operators::Unary(expression.op == Op::Negate ? EnumUnaryOp::NEG : EnumUnaryOp::NOT, out, out);
    case Op::ToInt:
      if (!Operand(expression.left, frame, out, budget)) return false;
      out = operators::Truncated(out);
      return true;
    case Op::BinaryOfLeaves:
    case Op::Binary: {
      Value left;
      Value right;
      return Operand(expression.left, frame, left, budget) && Operand(expression.right, frame, right, budget) &&
             Binary(expression.binary, left, right, out);
    }
    case Op::And:
    case Op::Or: {
      Value operand;
      if (!Operand(expression.left, frame, operand, budget)) return false;
      if (!operators::Decides(expression.binary, IsTrue(operand.num)) &&
          !Operand(expression.right, frame, operand, budget)) {
        return false;
      }
      out = Boolean(IsTrue(operand.num));
      return true;
    }
    case Op::Call: return Call(expression, frame, out, budget);
  }
  return false;
}

bool InstantFunction::Call(const Expression& call, const Value* frame, Value& out, Budget& budget) const {
  const InstantFunction& callee = *call.callee;
  Value callee_frame[kMostVariables];
  // While its arguments are worked out, the call's nodes already hold its context on the stack of contexts, so that
  // a call among them fits one call fewer.
  if (budget.calls == 0) return false;
  --budget.calls;
  for (int32_t i = 0; i < call.right; ++i) {
    if (!Operand(arguments_[call.left + i], frame, callee_frame[i], budget)) return false;
  }
  // The steps that a run gives up on are not taken.
  if (--budget.steps < 0 || budget.values < callee.stack_need_) return false;
  budget.values -= callee.stack_need_;
  const Outcome outcome = callee.RunBody(callee_frame, out, budget);
  ++budget.calls;
  budget.values += callee.stack_need_;
  return outcome == Outcome::OneValue;
}

const InstantFunction* InstantFunctions::Of(const Ref<AST_FuncDecl>& decl,
                                            std::shared_ptr<const InstantFunctions>& holder) {
  const std::shared_ptr<InstantFunctions>& current = Current();
  Entry& entry = current->EntryOf(decl);
  if (!entry.found) current->Find(entry);
  if (!entry.instant) return nullptr;
  holder = current;
  return &entry.function;
}

void InstantFunctions::Clear() { Current() = std::make_shared<InstantFunctions>(); }

std::shared_ptr<InstantFunctions>& InstantFunctions::Current() {
  struct Loaded {
    std::shared_ptr<InstantFunctions> functions = std::make_shared<InstantFunctions>();
  };
  return Immortal<Loaded>().functions;
}

InstantFunctions::Entry& InstantFunctions::EntryOf(const Ref<AST_FuncDecl>& decl) {
  std::unique_ptr<Entry>& entry = entries_[decl.get()];
  if (!entry) {
    entry = std::make_unique<Entry>();
    entry->decl = decl;
  }
  return *entry;
}

// Compiles every function that the root may call and that has not been found yet. A function is instant when its own
// body is and so are all the functions that it may call, so one whose body is not makes every caller of it not instant.
void InstantFunctions::Find(Entry& root) {
  std::vector<Entry*> reached{&root};
  std::unordered_set<Entry*> seen{&root};
  for (size_t i = 0; i < reached.size(); ++i) {
    Entry& entry = *reached[i];
    InstantFunction::Compiler compiler(entry.function, [&](const Ref<AST_FuncDecl>& decl) -> const InstantFunction* {
      Entry& callee = EntryOf(decl);
      if (callee.found && !callee.instant) return nullptr;
      entry.callees.push_back(&callee);
      if (!callee.found && seen.insert(&callee).second) reached.push_back(&callee);
      return &callee.function;
    });
    entry.own_body = compiler.Compile(*entry.decl);
  }
  for (Entry* entry : reached) entry->instant = entry->own_body;
  for (bool changed = true; changed;) {
    changed = false;
    for (Entry* entry : reached) {
      const auto is_instant = [](const Entry* callee) { return callee->instant; };
      if (entry->instant && !std::ranges::all_of(entry->callees, is_instant)) {
        entry->instant = false;
        changed = true;
      }
    }
  }
  for (Entry* entry : reached) entry->found = true;
}

}  // namespace tql
