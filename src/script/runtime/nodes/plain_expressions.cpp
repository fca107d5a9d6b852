#include "script/runtime/nodes/plain_expressions.h"

#include <array>
#include <charconv>

#include "engine/base/engine_log.h"
#include "engine/math/math.h"
#include "script/runtime/ast/ast_util.h"
#include "script/runtime/calls/call_nodes.h"
#include "script/runtime/interpreter.h"
#include "script/runtime/nodes/branch_nodes.h"
#include "script/runtime/nodes/operators.h"
#include "script/runtime/symbols/class_symbols.h"
#include "script/runtime/symbols/symbol_table.h"

namespace tql {
namespace {

using engine::EnumName;
using Operand = PlainExpression::Operand;
using operators::Outcome;

const std::string& TextOf(const Operand& operand) {
  static const std::string kNone;
  return operand.value ? operand.value->str() : kNone;
}

// The two texts joined into `text`, which the script's budget pays for by their bytes.
DynVal& Joined(const std::string& a, const std::string& b, DynVal& text) {
  Interpreter::instance().SpendJoined(a.size() + b.size());
  text.SetStr(a + b);
  return text;
}

// As DynVal::IsEqual, of which a plain number or boolean is a value of nothing but its kind and its number.
bool Equal(const Operand& a, const Operand& b) {
  DynVal plain;
  const auto value = [&plain](const Operand& operand) -> const DynVal& {
    if (operand.value) return *operand.value;
    PlainExpression::Write(operand, plain);
    return plain;
  };
  return a.value ? value(a).IsEqual(value(b)) : value(b).IsEqual(value(a));
}

// With 15 significant digits, as "{:.15g}" writes it. A whole number of fewer digits is written as an integer, which
// is what that gives, and much sooner; it is known to be one before it is made an int. NaN has no sign in the text.
void WriteNumber(double number, DynVal& text) {
  constexpr double kWholeDigits = 1e15;
  std::array<char, 32> digits;
  const char* end;
  if (number > -kWholeDigits && number < kWholeDigits && number == std::trunc(number)) {
    end = std::to_chars(digits.begin(), digits.end(), static_cast<int64_t>(number)).ptr;
  } else if (std::isnan(number)) {
    end = std::ranges::copy(std::string_view("nan"), digits.begin()).out;
  } else {
    end = ::fmt::format_to_n(digits.begin(), digits.size(), "{:.15g}", number).out;
  }
  text.SetStr({digits.data(), end});
}

const AST_Base* OnlyChild(const AST_Base& record) {
  const auto children = AST_Util::GetChildren(&record);
  return children.size() == 1 ? children[0].get() : nullptr;
}

bool IsLeaf(const AST_Base& record) {
  if (dynamic_cast<const AST_Interim*>(&record)) {
    const AST_Base* only = OnlyChild(record);
    return only && IsLeaf(*only);
  }
  return dynamic_cast<const AST_Literal*>(&record) || dynamic_cast<const AST_Call*>(&record);
}

// Of two numbers that may be variables' own, which the caller then compares in full. False for anything else.
[[gnu::always_inline]] inline bool OfNumbers(EnumBinaryOp op, double a, double b, Operand& result) {
  PlainValue out;
  if (operators::Binary(op, operators::Number(a), operators::Number(b), /*whole=*/false, out) != Outcome::Done) {
    return false;
  }
  result = PlainExpression::Plain(out.kind, out.num);
  return true;
}

}  // namespace

Operand PlainExpression::Binary(EnumBinaryOp op, const Operand& left, const Operand& right, DynVal& text) {
  PlainValue out;
  const bool whole = !left.value && !right.value;
  switch (operators::Binary(op, {left.num(), left.kind()}, {right.num(), right.kind()}, whole, out)) {
    case Outcome::Done: return Plain(out.kind, out.num);
    case Outcome::Text: return Read(&Joined(TextOf(left), TextOf(right), text));
    case Outcome::Equality: return Plain(DynVal::BOOL, Equal(left, right) == (op == EnumBinaryOp::EQ));
    case Outcome::ZeroRemainder: Fail<UserError>("Remainder of a division by zero");
    case Outcome::Unknown: break;
  }
  Fail("Unsupported binary op:{}", EnumName(op));
}

Operand PlainExpression::Unary(EnumUnaryOp op, const Operand& operand) {
  if (PlainValue out; operators::Unary(op, {operand.num(), operand.kind()}, out)) return Plain(out.kind, out.num);
  Fail("Unsupported unary op:{}", EnumName(op));
}

PlainExpression::Cast PlainExpression::CastTo(uint64_t type) {
  if (type == SymbolTable::Get(BuiltIn::Int).name.n) return Cast::ToInt;
  if (type == SymbolTable::Get(BuiltIn::String).name.n) return Cast::ToText;
  return Cast::Keep;
}

// Only casts to int and to string change a value.
Operand PlainExpression::Apply(Cast cast, const Operand& operand, DynVal& text) {
  if (cast == Cast::ToInt) {
    const PlainValue out = operators::Truncated({operand.num(), operand.kind()});
    return Plain(out.kind, out.num);
  }
  if (cast == Cast::Keep || operand.kind() == DynVal::STRING) return operand;
  WriteNumber(operand.num() + 0.0, text);  // The sum turns -0 into 0.
  return Read(&text);
}

void PlainExpression::Write(const Operand& operand, DynVal& target) {
  if (operand.value) return target.ValueCopyFrom(*operand.value);
  if (target.TryOverwriteWithPlain(operand.plain_kind, operand.plain_num)) return;
  if (operand.plain_kind == DynVal::BOOL) {
    target.SetBool(operand.plain_num == 1);
  } else {
    target.SetNum(operand.plain_num);
  }
}

bool PlainExpression::IsPlain(const AST_Base& record) {
  if (const auto* literal = dynamic_cast<const AST_Literal*>(&record)) {
    return literal->type >= EnumLiteral::NUM && literal->type <= EnumLiteral::NIL;
  }
  if (const auto* call = dynamic_cast<const AST_Call*>(&record)) return call->type == EnumCall::VAR;
  if (const auto* binary = dynamic_cast<const AST_BinaryOpExp*>(&record)) {
    return binary->children.size() == 2 && IsPlain(*binary->children[0]) && IsPlain(*binary->children[1]);
  }
  const bool has_one_operand = dynamic_cast<const AST_UnaryOpExp*>(&record) ||
                               dynamic_cast<const AST_TypeCast*>(&record) || dynamic_cast<const AST_Interim*>(&record);
  const AST_Base* operand = has_one_operand ? OnlyChild(record) : nullptr;
  return operand && IsPlain(*operand);
}

PlainExpression::PlainExpression(const AST_Base& record) {
  std::vector<std::pair<int, std::string>> texts;
  Compile(record, texts);
  own_ = std::make_unique<DynVal[]>(steps_.size());
  for (const auto& [at, text] : texts) own_[at].SetStr(text);
  int depth = 0;
  int most = 0;
  VarSlot* var = vars_.data();  // In the order of the steps.
  for (int i = 0; i < Size(); ++i) {
    Step& step = steps_[i];
    step.own = &own_[i];
    if (step.op == Op::Variable) step.var = var++;
    if (step.op == Op::Constant && step.code == DynVal::NIL) own_[i].SetNil();
    if (step.op == Op::Number) own_[i].TryOverwriteWithPlain(static_cast<DynVal::Kind>(step.code), step.number);
    switch (step.op) {
      case Op::Constant:
      case Op::Number:
      case Op::Variable: ++depth; break;
      case Op::Binary:
      case Op::Decide: --depth; break;
      default: break;
    }
    most = std::max(most, depth);
  }
  operands_.resize(most + 1);
  is_binary_of_leaves_ = Size() == 3 && steps_[0].op == Op::BinaryOfLeaves;
  is_variable_ = Size() == 1 && steps_[0].op == Op::Variable;
  is_leaf_ = Size() == 1 && steps_[0].op != Op::Cast && steps_[0].op != Op::Unary;
  is_number_ = Size() == 1 && steps_[0].op == Op::Number;
  Add({.op = Op::End});
}

PlainExpression::~PlainExpression() = default;

// In the order in which the nodes of the parts would run.
void PlainExpression::Compile(const AST_Base& record, std::vector<std::pair<int, std::string>>& texts) {
  if (const auto* literal = dynamic_cast<const AST_Literal*>(&record)) {
    switch (literal->type) {
      case EnumLiteral::NUM: return Add({.op = Op::Number, .code = DynVal::NUMBER, .number = literal->nval});
      case EnumLiteral::BOOL:
        return Add({.op = Op::Number, .code = DynVal::BOOL, .number = literal->nval == 1.0 ? 1.0 : 0.0});
      case EnumLiteral::STR:
        texts.emplace_back(Size(), literal->sval);
        return Add({.op = Op::Constant, .code = DynVal::STRING});
      case EnumLiteral::NIL: return Add({.op = Op::Constant, .code = DynVal::NIL});
    }
    Fail("Bad literal:{}", EnumName(literal->type));
  }
  if (const auto* call = dynamic_cast<const AST_Call*>(&record)) {
    vars_.push_back(Interpreter::instance().SlotFor(AST_Util::Name(*call)));
    return Add({.op = Op::Variable});
  }
  if (const auto* binary = dynamic_cast<const AST_BinaryOpExp*>(&record)) {
    const auto code = static_cast<uint8_t>(binary->type);
    const bool is_logic = operators::IsLogic(binary->type);
    if (!is_logic && IsLeaf(*binary->children[0]) && IsLeaf(*binary->children[1])) {
      Add({.op = Op::BinaryOfLeaves, .code = code});
      Compile(*binary->children[0], texts);
      return Compile(*binary->children[1], texts);
    }
    Compile(*binary->children[0], texts);
    if (!is_logic) {
      Compile(*binary->children[1], texts);
      return Add({.op = Op::Binary, .code = code});
    }
    const int decide = Size();
    Add({.op = Op::Decide, .code = code});
    Compile(*binary->children[1], texts);
    Add({.op = Op::ToBool});
    steps_[decide].skip = Size() - 1 - decide;
    return;
  }
  if (const auto* unary = dynamic_cast<const AST_UnaryOpExp*>(&record)) {
    Compile(*OnlyChild(record), texts);
    return Add({.op = Op::Unary, .code = static_cast<uint8_t>(unary->type)});
  }
  if (const auto* cast = dynamic_cast<const AST_TypeCast*>(&record)) {
    Compile(*OnlyChild(record), texts);
    return Add({.op = Op::Cast, .code = static_cast<uint8_t>(CastTo(cast->ntype))});
  }
  Compile(*OnlyChild(record), texts);
}

[[gnu::always_inline]] inline DynVal* PlainExpression::Variable(Step& step) {
  return Interpreter::instance().GetScopeValue(*step.var);
}

[[gnu::always_inline]] inline Operand PlainExpression::Leaf(Step& leaf) {
  if (leaf.op == Op::Variable) return Of(Variable(leaf));
  if (leaf.op == Op::Number) return Plain(static_cast<DynVal::Kind>(leaf.code), leaf.number);
  return Of(leaf.own);
}

// False when the leaf is no number, which Leaf then reads again.
[[gnu::always_inline]] inline bool PlainExpression::NumberOf(Step& leaf, double& number) {
  if (leaf.op == Op::Number) {
    number = leaf.number;
    return leaf.code == DynVal::NUMBER;
  }
  if (leaf.op != Op::Variable) return false;
  const DynVal* value = Variable(leaf);
  number = value->num();
  return value->type() == DynVal::NUMBER;
}

[[gnu::always_inline]] inline Operand PlainExpression::RunBinaryOfLeaves(Step* step) {
  const EnumBinaryOp op{step->code};
  Operand result{};
  if (double a = 0, b = 0; NumberOf(step[1], a) && NumberOf(step[2], b) && OfNumbers(op, a, b, result)) {
    return result;
  }
  const Operand left = Leaf(step[1]);
  const Operand other = Binary(op, left, Leaf(step[2]), *step->own);
  return Operand(other);  // Not where the call wrote it, so that what the caller takes stays in registers.
}

// The operand on top is kept in registers, and those below it lie in `operands_`: each step mostly takes the one that
// the step before it gave, and a number stored and loaded again would wait for the store at every step.
[[gnu::always_inline]] inline Operand PlainExpression::RunSteps() {
  Operand* below = operands_.data();
  Operand top{};
  const auto push = [&below, &top](const Operand& next) {
    *below++ = top;
    top = next;
  };
  for (Step* step = steps_.data();; ++step) {
    __builtin_assume(step->op <= Op::End);
    switch (step->op) {
      case Op::Constant: push(Read(step->own)); break;
      case Op::Number: push(Plain(static_cast<DynVal::Kind>(step->code), step->number)); break;
      case Op::Variable: push(Read(Variable(*step))); break;
      case Op::Unary: top = Unary(EnumUnaryOp{step->code}, Operand(top)); break;
      case Op::Binary: {
        // Each operand is read, or plain.
        const Operand& left = *--below;
        const EnumBinaryOp op{step->code};
        const bool are_numbers = left.plain_kind == DynVal::NUMBER && top.plain_kind == DynVal::NUMBER;
        if (Operand result{}; are_numbers && OfNumbers(op, left.plain_num, top.plain_num, result)) {
          top = result;
        } else {
          top = Binary(op, left, Operand(top), *step->own);
        }
        break;
      }
      case Op::BinaryOfLeaves:
        push(RunBinaryOfLeaves(step));
        step += 2;
        break;
      case Op::Cast: top = Apply(static_cast<Cast>(step->code), Operand(top), *step->own); break;
      case Op::Decide:
        if (const bool value = top.bval(); operators::Decides(EnumBinaryOp{step->code}, value)) {
          top = Plain(DynVal::BOOL, value);
          step += step->skip;
        } else {
          top = *--below;
        }
        break;
      case Op::ToBool: top = Plain(DynVal::BOOL, top.bval()); break;
      case Op::End: return Operand(top);  // A copy: `top` itself is never where the caller takes the result.
    }
  }
}

// Apart, so that a lone variable or literal is not run with all that the steps need.
Operand PlainExpression::RunStepsApart() { return RunSteps(); }

Operand PlainExpression::Run() {
  if (is_binary_of_leaves_) return RunBinaryOfLeaves(steps_.data());
  if (is_leaf_) return Leaf(steps_[0]);
  return RunStepsApart();
}

DynVal* PlainExpression::RunToValue() {
  const Operand result = Run();
  return gives_own_value() ? result.value : ToValue(result);
}

ExprNode::ExprNode(const AST_Base& record) : expression_(record) {
  MarkInstant();
  is_expression_ = true;
}

void ExprNode::init() { Interpreter::instance().PushValue(expression_.RunToValue()); }

void ReturnValueNode::init() {
  const Operand result = expression_.RunInLine(Interpreter::instance());
  if (PlainResult* taker = taker_ ? *taker_ : nullptr) {
    if (!result.value) {
      taker->value = {result.plain_num, result.plain_kind};
      taker->given = true;
      return;
    }
    if (const DynVal& value = *result.value; value.IsBareNumberOrBool()) {
      taker->value = {value.num(), value.type()};
      taker->given = true;
      return;
    }
  }
  Interpreter::instance().PushValue(expression_.gives_own_value() ? result.value : PlainExpression::ToValue(result));
}

SetVarNode::SetVarNode(HashedName name, const AST_Base& value)
    : name_(std::move(name)), value_(value), var_(Interpreter::instance().SlotFor(name_, /*sets=*/true)) {
  MarkInstant();
}

// As a write of the value that the expression would push: an existing variable keeps its own value, and takes the
// content.
void SetVarNode::init() {
  Interpreter& interp = Interpreter::instance();
  const PlainExpression::Operand value = value_.RunInLine(interp);
  SetTo(value, *interp.mstack.Peek());
}

}  // namespace tql
