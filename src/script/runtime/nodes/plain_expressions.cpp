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
#include "script/runtime/values/dyn_val_list.h"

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

// As DynVal::IsEqual, where a plain number has nothing but its kind and its number. One of them at least is a value.
bool Equal(const Operand& a, const Operand& b) {
  if (a.value && b.value) return a.value->IsEqual(*b.value);
  const DynVal& value = a.value ? *a.value : *b.value;
  const Operand& plain = a.value ? b : a;
  return value.type() == plain.plain_kind && value._num == plain.plain_num && value._num2 == 0 && value._num3 == 0 &&
         value._num4 == 0 && value._num5 == 0 && value.str().empty() && value.obj() == nullptr;
}

// With 15 significant digits, as "{:.15g}" writes it. A whole number of fewer digits is written as an integer, which
// is what that gives, and much sooner.
void WriteNumber(double number, DynVal& text) {
  constexpr double kWholeDigits = 1e15;
  std::array<char, 32> digits;
  const auto whole = static_cast<int64_t>(number);
  const bool is_whole = number > -kWholeDigits && number < kWholeDigits && static_cast<double>(whole) == number;
  const char* end = is_whole ? std::to_chars(digits.begin(), digits.end(), whole).ptr
                             : ::fmt::format_to_n(digits.begin(), digits.size(), "{:.15g}", number).out;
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

// The array and the index of an element that the record reads, as the builder writes it: both and then the read, or
// the two together and then the read.
bool ElementParts(const AST_Base& record, const AST_Base*& array, const AST_Base*& index) {
  const auto* chain = dynamic_cast<const AST_Interim*>(&record);
  if (!chain || chain->children.size() < 2) return false;
  const auto* read = dynamic_cast<const AST_Call*>(chain->children.back().get());
  if (!read || read->type != EnumCall::ARR_IDX) return false;
  if (chain->children.size() == 3) {
    array = chain->children[0].get();
    index = chain->children[1].get();
    return true;
  }
  const auto* both = dynamic_cast<const AST_Interim*>(chain->children[0].get());
  if (chain->children.size() != 2 || !both || both->children.size() != 2) return false;
  array = both->children[0].get();
  index = both->children[1].get();
  return true;
}

// The object and the access of a member that the record reads, as the builder writes them.
const AST_Call* MemberParts(const AST_Base& record, const AST_Base*& object) {
  const auto* chain = dynamic_cast<const AST_Interim*>(&record);
  if (!chain || chain->children.size() != 2) return nullptr;
  const auto* access = dynamic_cast<const AST_Call*>(chain->children[1].get());
  if (!access || access->type != EnumCall::MVAR || !access->children.empty()) return nullptr;
  object = chain->children[0].get();
  return access;
}

// The field that the access reads, when it is read in place; else null, and its node reads it. Nothing here fails:
// a member that is missing or cannot be read fails as its node runs, as it always has.
FieldSymbol* FieldReadInPlace(const AST_Call& access) {
  const auto& symbols = Interpreter::instance().symbols;
  const auto owner = symbols ? symbols->resolve(access.scope_ntype).As<ClassSymbol>() : nullptr;
  const auto field = owner ? owner->ResolveMember(AST_Util::Name(access)).As<FieldSymbol>() : nullptr;
  if (!field || !field->getter) return nullptr;
  return field.Is<FieldSymbolAST>() || field->gives_numbers ? field.get() : nullptr;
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

// The same, of two values, which must both hold numbers.
[[gnu::always_inline]] inline bool OfNumbers(EnumBinaryOp op, const DynVal& a, const DynVal& b, PlainValue& out) {
  return a.type() == DynVal::NUMBER && b.type() == DynVal::NUMBER &&
         operators::Binary(op, operators::Number(a.num()), operators::Number(b.num()), /*whole=*/false, out) ==
             Outcome::Done;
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
  if (const AST_Base *array = nullptr, *index = nullptr; ElementParts(record, array, index)) {
    return IsPlain(*array) && IsPlain(*index);
  }
  if (const AST_Base* object = nullptr; const AST_Call* access = MemberParts(record, object)) {
    return reads_members && IsPlain(*object) && FieldReadInPlace(*access);
  }
  if (const auto* binary = dynamic_cast<const AST_BinaryOpExp*>(&record)) {
    return binary->children.size() == 2 && IsPlain(*binary->children[0]) && IsPlain(*binary->children[1]);
  }
  const bool has_one_operand = dynamic_cast<const AST_UnaryOpExp*>(&record) ||
                               dynamic_cast<const AST_TypeCast*>(&record) || dynamic_cast<const AST_Interim*>(&record);
  const AST_Base* operand = has_one_operand ? OnlyChild(record) : nullptr;
  return operand && IsPlain(*operand);
}

bool PlainExpression::IsPlainRead(const AST_Base& record) {
  const AST_Base* array = nullptr;
  const AST_Base* index = nullptr;
  return (ElementParts(record, array, index) || MemberParts(record, array)) && IsPlain(record);
}

PlainExpression::PlainExpression(const AST_Base& record) {
  std::vector<std::pair<int, std::string>> texts;
  std::vector<FieldSymbol*> fields;
  Compile(record, texts, fields);
  own_ = std::make_unique<DynVal[]>(steps_.size());
  members_ = std::make_unique<MemberRead[]>(fields.size());
  for (const auto& [at, text] : texts) own_[at].SetStr(text);
  int depth = 0;
  int most = 0;
  VarSlot* var = vars_.data();  // In the order of the steps.
  MemberRead* member = members_.get();
  for (int i = 0; i < Size(); ++i) {
    Step& step = steps_[i];
    step.own = &own_[i];
    if (step.op == Op::Variable) step.var = var++;
    if (step.op == Op::Member) {
      FieldSymbol* field = fields[member - members_.get()];
      member->held = field;
      member->field = field;
      member->of_instance = dynamic_cast<const FieldSymbolAST*>(field);
      step.member = member++;
    }
    if (step.op == Op::Constant && step.code == DynVal::NIL) own_[i].SetNil();
    if (step.op == Op::Number) own_[i].TryOverwriteWithPlain(static_cast<DynVal::Kind>(step.code), step.number);
    switch (step.op) {
      case Op::Constant:
      case Op::Number:
      case Op::Variable: ++depth; break;
      case Op::Binary:
      case Op::Element:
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
  gives_own_value_ = is_variable_ || element_end_ == Size();
  Add({.op = Op::End});
}

PlainExpression::~PlainExpression() = default;

// In the order in which the nodes of the parts would run.
void PlainExpression::Compile(const AST_Base& record, std::vector<std::pair<int, std::string>>& texts,
                              std::vector<FieldSymbol*>& fields) {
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
  if (const AST_Base *array = nullptr, *index = nullptr; ElementParts(record, array, index)) {
    Compile(*array, texts, fields);
    const int at = Size();
    Compile(*index, texts, fields);
    if (Size() == at + 3 && steps_[at].op == Op::BinaryOfLeaves &&
        operators::GivesWhole(EnumBinaryOp{steps_[at].code})) {
      steps_[at].op = Op::ElementAtWhole;
    } else {
      Add({.op = Op::Element});
    }
    element_end_ = Size();
    return;
  }
  if (const AST_Base* object = nullptr; const AST_Call* access = MemberParts(record, object)) {
    Compile(*object, texts, fields);
    fields.push_back(FieldReadInPlace(*access));
    return Add({.op = Op::Member});
  }
  if (const auto* binary = dynamic_cast<const AST_BinaryOpExp*>(&record)) {
    const auto code = static_cast<uint8_t>(binary->type);
    const bool is_logic = operators::IsLogic(binary->type);
    if (!is_logic && IsLeaf(*binary->children[0]) && IsLeaf(*binary->children[1])) {
      Add({.op = Op::BinaryOfLeaves, .code = code});
      Compile(*binary->children[0], texts, fields);
      return Compile(*binary->children[1], texts, fields);
    }
    Compile(*binary->children[0], texts, fields);
    if (!is_logic) {
      Compile(*binary->children[1], texts, fields);
      return Add({.op = Op::Binary, .code = code});
    }
    const int decide = Size();
    Add({.op = Op::Decide, .code = code});
    Compile(*binary->children[1], texts, fields);
    Add({.op = Op::ToBool});
    steps_[decide].skip = Size() - 1 - decide;
    return;
  }
  if (const auto* unary = dynamic_cast<const AST_UnaryOpExp*>(&record)) {
    Compile(*OnlyChild(record), texts, fields);
    return Add({.op = Op::Unary, .code = static_cast<uint8_t>(unary->type)});
  }
  if (const auto* cast = dynamic_cast<const AST_TypeCast*>(&record)) {
    Compile(*OnlyChild(record), texts, fields);
    return Add({.op = Op::Cast, .code = static_cast<uint8_t>(CastTo(cast->ntype))});
  }
  Compile(*OnlyChild(record), texts, fields);
}

template <bool kBound>
[[gnu::always_inline]] inline DynVal* PlainExpression::Variable(Step& step) {
  if constexpr (kBound) return step.bound;
  return Interpreter::instance().GetScopeValue(*step.var);
}

template <bool kBound>
[[gnu::always_inline]] inline Operand PlainExpression::Leaf(Step& leaf) {
  if (leaf.op == Op::Variable) return Of(Variable<kBound>(leaf));
  if (leaf.op == Op::Number) return Plain(static_cast<DynVal::Kind>(leaf.code), leaf.number);
  return Of(leaf.own);
}

// False when the leaf is no number, which Leaf then reads again.
template <bool kBound>
[[gnu::always_inline]] inline bool PlainExpression::NumberOf(Step& leaf, double& number) {
  if constexpr (kBound) {
    number = leaf.bound->num();
    return leaf.bound->type() == DynVal::NUMBER;
  } else {
    if (leaf.op == Op::Number) {
      number = leaf.number;
      return leaf.code == DynVal::NUMBER;
    }
    if (leaf.op != Op::Variable) return false;
    const DynVal* value = Variable<kBound>(leaf);
    number = value->num();
    return value->type() == DynVal::NUMBER;
  }
}

template <bool kBound>
[[gnu::always_inline]] inline Operand PlainExpression::RunBinaryOfLeaves(Step* step) {
  const EnumBinaryOp op{step->code};
  Operand result{};
  if (double a = 0, b = 0;
      NumberOf<kBound>(step[1], a) && NumberOf<kBound>(step[2], b) && OfNumbers(op, a, b, result)) {
    return result;
  }
  const Operand left = Leaf<kBound>(step[1]);
  const Operand other = Binary(op, left, Leaf<kBound>(step[2]), *step->own);
  return Operand(other);  // Not where the call wrote it, so that what the caller takes stays in registers.
}

template <bool kBound>
[[gnu::always_inline]] Operand PlainExpression::RunAs() {
  if (is_binary_of_leaves_) return RunBinaryOfLeaves<kBound>(steps_.data());
  if (is_leaf_) return Leaf<kBound>(steps_[0]);
  if constexpr (kBound) return RunSteps<true>();
  return RunStepsApart();
}

// The operand on top is kept in registers, and those below it lie in `operands_`: each step mostly takes the one that
// the step before it gave, and a number stored and loaded again would wait for the store at every step.
template <bool kBound>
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
      case Op::Variable: push(Read(Variable<kBound>(*step))); break;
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
        push(RunBinaryOfLeaves<kBound>(step));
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
      case Op::Element: {
        const Operand& array = *--below;
        top = Element(array, top, *step->own);
        break;
      }
      case Op::ElementAtWhole:
        top = ElementAtWhole<kBound>(top, step);
        step += 2;
        break;
      case Op::Member: top = ReadMember(top, *step->member, *step->own); break;
      case Op::End: return Operand(top);  // A copy: `top` itself is never where the caller takes the result.
    }
  }
}

// Apart, so that a lone variable or literal is not run with all that the steps need.
Operand PlainExpression::RunStepsApart() { return RunSteps<false>(); }

// The index is read before the array, as the array's node pops them. Both are read, or plain.
[[gnu::always_inline]] inline Operand PlainExpression::Element(const Operand& array, const Operand& index,
                                                               DynVal& own) {
  return ElementAt(array, operators::Whole(index.plain_num), own);
}

[[gnu::always_inline]] inline Operand PlainExpression::ElementAt(const Operand& array, int at, DynVal& own) {
  const DynValList* list = array.value ? DynValList::TryIn(*array.value) : nullptr;
  if (DynVal* element = list ? list->TryAt(at) : nullptr) [[likely]] {
    return Read(element);
  }
  const Operand failed = FailElement(Operand(array), at, own);
  return Operand(failed);
}

// The index is worked out as Binary would, and read as Element would read what that gives.
template <bool kBound>
[[gnu::always_inline]] inline Operand PlainExpression::ElementAtWhole(const Operand& array, Step* step) {
  if (double a = 0, b = 0; NumberOf<kBound>(step[1], a) && NumberOf<kBound>(step[2], b)) {
    if (int32_t at = 0; operators::OfWholes(EnumBinaryOp{step->code}, a, b, at))
      return ElementAt(array, at, *step->own);
  }
  const Operand index = RunBinaryOfLeaves<kBound>(step);
  return Element(array, index, *step->own);
}

// Fails as the array's node would.
Operand PlainExpression::FailElement(const Operand& array, int at, DynVal& own) {
  if (array.value) return Read(DynValList::Of(*array.value)->At(at));
  Write(array, own);
  DynValList::Of(own);  // Fails, as the payload of a plain value is no array.
  return {};
}

// The object is read, or plain. Every object that a plain expression reads is held by a variable, an element, an
// instance or the expression, so no payload of one is left for the read to give back, as the member's node gives back
// that of an object that it popped and nobody holds.
[[gnu::always_inline]] inline Operand PlainExpression::ReadMember(const Operand& object, MemberRead& member,
                                                                  DynVal& own) {
  const DynVal* value = object.value;
  if (!value) {
    Write(Operand(object), member.object);
    value = &member.object;
  }
  if (member.of_instance) return Read(member.of_instance->OwnValue(*value, member.found));
  member.field->getter(*value, own);
  if (own.IsBareNumberOrBool()) return Plain(own.type(), own.num());
  return Read(&own);
}

Operand PlainExpression::Run() { return RunAs<false>(); }

[[gnu::always_inline]] Operand PlainExpression::RunBound() { return RunAs<true>(); }

// A comparison of two numbers, as a loop's condition mostly is, is tested without an operand in between.
[[gnu::always_inline]] bool PlainExpression::TestBound() {
  if (PlainValue out;
      is_binary_of_leaves_ && OfNumbers(EnumBinaryOp{steps_[0].code}, *steps_[1].bound, *steps_[2].bound, out)) {
    return operators::IsTrue(out.num);
  }
  return RunBound().bval();
}

// A literal is bound to a value of its own, so that a bound leaf is read alike whatever it is.
bool PlainExpression::Bind() {
  const Interpreter& interp = Interpreter::instance();
  const DynValDict* scope = interp.mstack.PeekOrNull();
  for (int i = 0; i < Size(); ++i) {
    Step& step = steps_[i];
    step.slot = -1;
    if (step.op != Op::Variable) {
      step.bound = step.own;
      continue;
    }
    const HashedName& name = step.var->name;
    if (const size_t slot = scope ? scope->SlotOf(name) : 0; scope && slot < scope->live()) {
      step.bound = scope->At(slot);
      step.slot = static_cast<int32_t>(slot);
      continue;
    }
    step.bound = interp.glob_mem.TryGet(name);
    if (!step.bound) return false;
  }
  return true;
}

void PlainExpression::AddSlotBindings(std::vector<SlotBinding>& bindings) {
  for (Step& step : steps_) {
    if (step.slot >= 0) bindings.push_back({&step.bound, static_cast<size_t>(step.slot)});
  }
}

bool PlainExpression::BoundLeaves(EnumBinaryOp& op, BoundLeaf& left, BoundLeaf& right) const {
  if (!is_binary_of_leaves_) return false;
  op = EnumBinaryOp{steps_[0].code};
  left = {steps_[1].bound, steps_[1].slot};
  right = {steps_[2].bound, steps_[2].slot};
  return true;
}

// A literal number is a plain operand, as RunBinaryOfLeaves reads it.
Operand PlainExpression::RunLeaves(DynVal* left, DynVal* right) {
  const auto leaf = [](const Step& step, DynVal* value) {
    return step.op == Op::Number ? Plain(static_cast<DynVal::Kind>(step.code), step.number) : Of(value);
  };
  return Binary(EnumBinaryOp{steps_[0].code}, leaf(steps_[1], left), leaf(steps_[2], right), *steps_[0].own);
}

DynVal* PlainExpression::RunToValue() {
  const Operand result = Run();
  return gives_own_value() ? result.value : ToValue(result);
}

ExprNode::ExprNode(const AST_Base& record) : expression_(record) {
  MarkInstant();
  is_expression_ = true;
}

[[gnu::always_inline]] bool ExprNode::TestBound() { return expression_.TestBound(); }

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

// A variable is always set in the current scope, even when there is a global of that name.
bool SetVarNode::Bind() {
  const DynValDict* scope = Interpreter::instance().mstack.PeekOrNull();
  if (!scope) return false;
  slot_ = scope->SlotOf(name_);
  if (slot_ == scope->live()) return false;
  bound_ = scope->At(slot_);
  return value_.Bind();
}

[[gnu::always_inline]] void SetVarNode::RunBound() { Assign(*bound_, value_.RunBound()); }

SetVarOfCallNode::SetVarOfCallNode(HashedName name, EnumBinaryOp op, const AST_Base& plain, bool plain_first)
    : name_(std::move(name)),
      op_(op),
      plain_(plain),
      plain_first_(plain_first),
      var_(Interpreter::instance().SlotFor(name_, /*sets=*/true)) {}

template <RefOp kMode>
[[gnu::always_inline]] inline void SetVarOfCallNode::LetFirstGo() {
  if (!std::exchange(holds_first_, false)) return;
  if (DynVal* value = std::exchange(first_.value, nullptr)) value->RefMod(kMode);
}

SetVarOfCallNode::~SetVarOfCallNode() {
  engine::Guarded([this] { LetFirstGo(); });
}

[[gnu::always_inline]] inline void SetVarOfCallNode::TakeFirst() {
  LetFirstGo();
  const Operand value = plain_.RunInLine(Interpreter::instance());
  first_ = value;
  if (value.value) {
    first_.value = plain_.gives_own_value() ? value.value : PlainExpression::ToValue(value);
    first_.value->RefMod(kTake);
  }
  holds_first_ = true;
}

void SetVarOfCallNode::init() {
  GroupNode::init();
  if (plain_first_) TakeFirst();
}

void SetVarOfCallNode::deinit() {
  GroupNode::deinit();
  LetFirstGo();
}

void SetVarOfCallNode::built() {
  call_ = count() == 1 ? dynamic_cast<FuncCallNode*>(&child(0)) : nullptr;
  if (call_) call_->KeepResult();
  MarkRunsWhole(call_ != nullptr);
}

// Its one child is the call, which needs no walk over the children to be deferred.
void SetVarOfCallNode::defer() {
  if (!call_ || Util::DEBUG_) return GroupNode::defer();
  call_->deferIfRan();
}

// As init, execute and deinit: the call is the only child, and a call that ended well leaves nothing to end. An error
// that comes out of the call or the operator finds the first operand let go of, as it would find it taken off the
// stack.
BHS SetVarOfCallNode::runWhole() {
  currentPosition = 0;
  if (plain_first_) TakeFirst();
  BHS status;
  try {
    status = call_->tick();
    if (status == BHS::SUCCESS) [[likely]] {
      currentPosition = 1;
      Combine();
      return currStatus = lastExecuteStatus = BHS::SUCCESS;
    }
  } catch (...) {
    LetFirstGo();
    throw;
  }
  if (IsSignal(status)) {
    LetFirstGo();
    return status;
  }
  currStatus = lastExecuteStatus = status;
  if (status != BHS::RUNNING) SetVarOfCallNode::deinit();
  return status;
}

BHS SetVarOfCallNode::execute() {
  try {
    if (const BHS status = runInOrder(currentPosition); status != BHS::SUCCESS) return status;
    Combine();
  } catch (...) {
    LetFirstGo();
    throw;
  }
  return BHS::SUCCESS;
}

// Both operands are read before the call's value is popped, and a new value is taken only after. A number that the call
// kept stands where its value would be on the stack; the plain operand after the call is worked out where its node
// would push it.
void SetVarOfCallNode::Combine() {
  Interpreter& interp = Interpreter::instance();
  const PlainResult* kept = call_ && call_->kept_result().given ? &call_->kept_result() : nullptr;
  if (kept && plain_first_) [[likely]] {
    const Operand called = PlainExpression::Plain(kept->value.kind, kept->value.num);
    Operand result{};
    if (first_.kind() != DynVal::NUMBER || called.plain_kind != DynVal::NUMBER ||
        !OfNumbers(op_, first_.num(), called.plain_num, result)) {
      result = PlainExpression::Binary(op_, first_, called, text_);
    }
    LetFirstGo<kDropForReading>();
    return Write(result);
  }
  const Operand called =
      kept ? PlainExpression::Plain(kept->value.kind, kept->value.num) : PlainExpression::Of(interp.PeekValue());
  const Operand plain = plain_first_ ? first_ : plain_.RunInLine(interp);
  const Operand& left = plain_first_ ? plain : called;
  const Operand& right = plain_first_ ? called : plain;
  Operand result{};
  if (left.kind() != DynVal::NUMBER || right.kind() != DynVal::NUMBER ||
      !OfNumbers(op_, left.num(), right.num(), result)) {
    result = PlainExpression::Binary(op_, left, right, text_);
  }
  if (!kept) interp.PopValueEx(kDropForReading);
  LetFirstGo<kDropForReading>();
  Write(result);
}

[[gnu::always_inline]] inline void SetVarOfCallNode::Write(const Operand& result) {
  Interpreter& interp = Interpreter::instance();
  DynValDict& scope = *interp.mstack.Peek();
  DynVal* variable = scope.TryGet(var_.name.n, var_.local);
  if (!variable) {
    if (result.value) return scope.SetCopy(var_.name, *result.value);
    return scope.SetPlain(var_.name, result.plain_kind, result.plain_num);
  }
  if (result.value) return variable->Overwrite(*result.value);
  if (variable->TryOverwriteWithPlain(result.plain_kind, result.plain_num)) return;
  PlainExpression::Write(result, content_);
  variable->Overwrite(content_);
}

std::unique_ptr<PlainLoop> PlainLoop::Of(BehaviorTreeNode& condition, BehaviorTreeNode& body) {
  auto* const test = dynamic_cast<ExprNode*>(&condition);
  auto* const statements = dynamic_cast<SequentialNode*>(&body);
  if (!enabled || !test || !statements || typeid(*statements) != typeid(SequentialNode)) return nullptr;
  return std::make_unique<PlainLoop>(*test, *statements);
}

PlainLoop::PlainLoop(ExprNode& condition, SequentialNode& body) : condition_(condition), body_(body) {
  for (const Ref<BehaviorTreeNode>& statement : body_.children) {
    BehaviorTreeNode* node = statement.get();
    const FuncCallNode* call = dynamic_cast<const FuncCallNode*>(node);
    if (const auto* set = dynamic_cast<const SetVarOfCallNode*>(node)) call = set->call();
    auto* const branch = node->is_scope() && typeid(*node) == typeid(IfNode) ? static_cast<IfNode*>(node) : nullptr;
    passes_.push_back({.statement = dynamic_cast<SetVarNode*>(node),
                       .call = call,
                       .node = node,
                       .plain_if = branch && branch->cannot_wait() ? branch : nullptr});
    assignments_only_ &= passes_.back().statement != nullptr;
    branches_only_ &= passes_.back().statement || passes_.back().plain_if;
  }
}

// With the variables that Bind found, and their slots among the slot bindings.
void PlainLoop::Prepare(Pass& pass, PlainExpression& expression) {
  PlainExpression::BoundLeaf left{};
  PlainExpression::BoundLeaf right{};
  if (!expression.BoundLeaves(pass.op, left, right)) {
    pass.leaves = nullptr;
    if (pass.statement) return pass.statement->AddSlotBindings(slot_bindings_);
    return expression.AddSlotBindings(slot_bindings_);
  }
  if (pass.statement) {
    pass.target = pass.statement->bound();
    slot_bindings_.push_back({&pass.target, pass.statement->slot()});
  }
  pass.leaves = &expression;
  pass.left = left.value;
  pass.right = right.value;
  if (left.slot >= 0) slot_bindings_.push_back({&pass.left, static_cast<size_t>(left.slot)});
  if (right.slot >= 0) slot_bindings_.push_back({&pass.right, static_cast<size_t>(right.slot)});
}

// Apart from the passes of a body that ticks statements, whose own work is mostly elsewhere.
bool PlainLoop::TestApart() { return condition_.TestBound(); }
void PlainLoop::RunApart(SetVarNode& statement) { statement.RunBound(); }

// As TestBound would.
template <PlainLoop::Body kBody>
[[gnu::always_inline]] inline bool PlainLoop::Test() {
  if (kBody != Body::OfLeaves && !test_.leaves) return kBody == Body::Any ? TestApart() : condition_.TestBound();
  if (PlainValue out; OfNumbers(test_.op, *test_.left, *test_.right, out)) return operators::IsTrue(out.num);
  return test_.leaves->RunLeaves(test_.left, test_.right).bval();
}

// As the statement's RunBound would.
template <PlainLoop::Body kBody>
[[gnu::always_inline]] inline void PlainLoop::RunStatement(Pass& pass) {
  if (kBody != Body::OfLeaves && !pass.leaves) {
    return kBody == Body::Any ? RunApart(*pass.statement) : pass.statement->RunBound();
  }
  if (PlainValue out;
      OfNumbers(pass.op, *pass.left, *pass.right, out) && pass.target->TryOverwriteWithPlain(out.kind, out.num)) {
    return;
  }
  pass.statement->Assign(*pass.target, pass.leaves->RunLeaves(pass.left, pass.right));
}

bool PlainLoop::Bind() {
  scope_ = nullptr;
  if (!condition_.Bind()) return false;
  for (const Pass& pass : passes_) {
    if (pass.statement && !pass.statement->Bind()) return false;
  }
  slot_bindings_.clear();
  Prepare(test_, condition_.expression());
  of_leaves_ = test_.leaves != nullptr;
  exits_by_leaves_ = of_leaves_ && branches_only_;
  for (Pass& pass : passes_) {
    if (pass.statement) Prepare(pass, pass.statement->value());
    if (pass.plain_if) pass.if_bound = pass.plain_if->BindConditions(slot_bindings_);
    of_leaves_ &= pass.leaves != nullptr;
    exits_by_leaves_ &= pass.plain_if ? pass.if_bound && pass.plain_if->exits_by_leaves() : pass.leaves != nullptr;
  }
  const Interpreter& interp = Interpreter::instance();
  globals_filling_ = interp.glob_mem.filling();
  scope_ = interp.mstack.PeekOrNull();
  if (!scope_) return true;  // A body without assignments, with a condition of globals: found anew at every run.
  scope_stamp_ = scope_->stamp();
  scope_live_ = scope_->live();
  scope_filling_ = scope_->filling();
  return true;
}

// All in one list, as a loop inside a function starts again in every call.
void PlainLoop::Rebind(const DynValDict& scope) {
  for (const PlainExpression::SlotBinding& binding : slot_bindings_) *binding.bound = scope.At(binding.slot);
  scope_filling_ = scope.filling();
}

// The same values in the scope, and the same globals. A name more leaves the others' values where they were.
bool PlainLoop::StillBound() const {
  const Interpreter& interp = Interpreter::instance();
  const DynValDict* scope = interp.mstack.PeekOrNull();
  return scope == scope_ && (!scope || scope->filling() == scope_filling_) &&
         interp.glob_mem.filling() == globals_filling_;
}

// The same names in the same slots, and the same globals, leave each variable where it was found.
bool PlainLoop::Run(BHS& status) {
  if (body_.currStatus == BHS::RUNNING) return false;
  Interpreter& interp = Interpreter::instance();
  const DynValDict* scope = interp.mstack.PeekOrNull();
  const bool as_before = scope && scope == scope_ && scope->stamp() == scope_stamp_ && scope->live() == scope_live_ &&
                         interp.glob_mem.filling() == globals_filling_;
  if (as_before) {
    if (scope->filling() != scope_filling_) Rebind(*scope);
  } else if (!Bind()) {
    return false;
  }
  if (!assignments_only_) {
    if (exits_by_leaves_) {
      status = RunPasses<Body::Exits>(interp);
    } else {
      status = branches_only_ ? RunPasses<Body::Branches>(interp) : RunPasses<Body::Any>(interp);
    }
  } else {
    status = of_leaves_ ? RunPasses<Body::OfLeaves>(interp) : RunPasses<Body::Assignments>(interp);
  }
  return true;
}

// Each pass is a step of the script's budget, taken from the interpreter as the nodes take it, since a field that a
// statement reads in place may charge the same budget with the game's work. The assignments run one after another as
// the sequence would run them, and the sequence is told at the end what they did. Statements that are ticked are ended
// with their pass, as the sequence ends its statements; one that answers other than SUCCESS leaves the sequence, and
// the loop, as their ticks would.
template <PlainLoop::Body kBody>
BHS PlainLoop::RunPasses(Interpreter& interp) {
  constexpr bool kAssignmentsOnly = kBody == Body::OfLeaves || kBody == Body::Assignments;
  // No statement that runs can add or take away a variable but by leaving the loop.
  constexpr bool kStaysBound = kAssignmentsOnly || kBody == Body::Exits;
  constexpr Body kLeaves = kBody == Body::Exits ? Body::OfLeaves : kBody;
  bool passed = false;
  bool bound = true;    // Else the assignments are ticked too, and the condition is tested by its variables' names.
  bool unsure = false;  // A statement has been ticked since the variables were last known to be where they were found.
  const int count = static_cast<int>(passes_.size());
  Pass* const passes = passes_.data();
  int at = -1;  // The statement that runs, or -1 between passes.
  try {
    for (;;) {
      if constexpr (!kStaysBound) {
        if (std::exchange(unsure, false)) bound = bound && StillBound();
        if (!bound) bound = Bind();
      }
      if (!(kStaysBound || bound ? Test<kLeaves>() : condition_.Test())) break;
      if (!interp.Step()) [[unlikely]] {
        if (passed) body_.ranInstantly(true, count);
        return BHS::FAILURE;
      }
      bool ticked = false;
      for (at = 0; at < count; ++at) {
        Pass& pass = passes[at];
        if constexpr (kAssignmentsOnly) {
          RunStatement<kBody>(pass);
        } else if constexpr (kBody == Body::Exits) {
          // An if whose branch runs leaves the loop; one whose condition does not hold has nothing to end.
          if (IfNode* const branch = pass.plain_if) {
            const int holds = branch->TestBoundLeaves();
            if (holds == 0) [[likely]]
              continue;
            bool ran = false;
            const BHS answer = holds == 1 ? branch->RunExit(ran) : branch->RunAtOnce(ran, /*bound=*/true);
            if (answer != BHS::SUCCESS) {
              if (passed) body_.ranInstantly(true, count);
              return body_.stoppedAt(at, answer);
            }
          } else {
            RunStatement<kLeaves>(pass);
          }
        } else if constexpr (kBody == Body::Branches) {
          // A branch that ran may have added a variable, and the pass goes on with the variables' names until the
          // next finds them again.
          if (IfNode* const branch = pass.plain_if) {
            bool ran = false;
            const BHS answer = branch->RunAtOnce(ran, bound && pass.if_bound);
            if (answer != BHS::SUCCESS) {
              if (passed) body_.ranInstantly(true, count);
              return body_.stoppedAt(at, answer);
            }
            if (ran && bound) bound = StillBound();
          } else if (bound) {
            RunStatement<kBody>(pass);
          } else {
            pass.statement->init();
          }
        } else {
          if (pass.statement) {
            if (std::exchange(unsure, false)) bound = bound && StillBound();
            if (bound) {
              RunStatement<kBody>(pass);
              continue;
            }
          }
          BHS answer;
          try {
            answer = pass.node->tick();
          } catch (const SignalException& thrown) {
            answer = thrown.signal;
          }
          if (answer != BHS::SUCCESS) {
            if (passed) body_.ranInstantly(true, count);
            return body_.stoppedAt(at, answer);
          }
          // A call of a script function whose arguments are plain changes no variable of the scope but the one that
          // takes its result, which it writes in place or adds, so every variable is still where it was found; and it
          // has nothing to defer but that it ran, which is done at once in place of the end of the pass.
          if (pass.call && pass.call->keeps_variables()) {
            pass.node->deferIfRan();
            continue;
          }
          ticked = true;
          unsure |= !pass.statement;
        }
      }
      at = -1;
      if (ticked) body_.endPass();
      passed = true;
    }
  } catch (...) {
    if (at >= 0 || passed) body_.ranInstantly(passed, at >= 0 ? at : count);
    throw;
  }
  if (passed) body_.ranInstantly(true, count);
  return BHS::SUCCESS;
}

}  // namespace tql
