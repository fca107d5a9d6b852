#include "script/runtime/nodes/expression_nodes.h"

#include "engine/math/math.h"
#include "script/runtime/interpreter.h"
#include "script/runtime/symbols/class_symbols.h"
#include "script/runtime/symbols/symbol_table.h"

namespace tql {
namespace {

using engine::EnumName;
using engine::ToInt;

DynVal* ValueOf(const AST_Literal& literal) {
  switch (literal.type) {
    case EnumLiteral::NUM: return DynVal::NewNum(literal.nval);
    case EnumLiteral::BOOL: return DynVal::NewBool(literal.nval == 1);
    case EnumLiteral::STR: return DynVal::NewStr(literal.sval);
    case EnumLiteral::NIL: return DynVal::NewNil();
  }
  Fail("Bad literal:{}", EnumName(literal.type));
}

// In 64 bits, where the lowest int by -1 cannot overflow.
double Remainder(int64_t left, int64_t right) {
  if (right == 0) Fail<UserError>("Remainder of a division by zero");
  return static_cast<double>(left % right);
}

DynVal* Apply(EnumBinaryOp op, const DynVal& left, const DynVal& right) {
  using enum EnumBinaryOp;
  const double a = left.num();
  const double b = right.num();
  switch (op) {
    case ADD:
      if (left.type() != DynVal::STRING && right.type() != DynVal::STRING) return DynVal::NewNum(a + b);
      return DynVal::NewStr(left.str() + right.str());
    case SUB: return DynVal::NewNum(a - b);
    case MUL: return DynVal::NewNum(a * b);
    case DIV: return DynVal::NewNum(a / b);
    case MOD: return DynVal::NewNum(Remainder(ToInt(a), ToInt(b)));
    case GT: return DynVal::NewBool(a > b);
    case LT: return DynVal::NewBool(a < b);
    case GTE: return DynVal::NewBool(a >= b);
    case LTE: return DynVal::NewBool(a <= b);
    case EQ: return DynVal::NewBool(left.IsEqual(right));
    case NQ: return DynVal::NewBool(!left.IsEqual(right));
    case BIT_OR: return DynVal::NewNum(ToInt(a) | ToInt(b));
    case BIT_AND: return DynVal::NewNum(ToInt(a) & ToInt(b));
    default: Fail("Unsupported binary op:{}", EnumName(op));
  }
}

}  // namespace

std::string LiteralNode::inspect() const { return ::fmt::format("({},{}) ->", node_->nval, node_->sval); }

void LiteralNode::init() { Interpreter::instance().PushValue(ValueOf(*node_)); }

std::string BinaryOpNode::inspect() const { return "(" + EnumName(type_) + ") <- <- ->"; }

void BinaryOpNode::init() {
  Interpreter& interp = Interpreter::instance();
  const DynVal* right = interp.PopValue();
  const DynVal* left = interp.PopValue();
  interp.PushValue(Apply(type_, *left, *right));
}

std::string UnaryOpNode::inspect() const { return "(" + EnumName(type_) + ") <- ->"; }

void UnaryOpNode::init() {
  Interpreter& interp = Interpreter::instance();
  const DynVal* operand = interp.PopValue();
  switch (type_) {
    case EnumUnaryOp::NEG: return interp.PushValue(DynVal::NewNum(-operand->num()));
    case EnumUnaryOp::NOT: return interp.PushValue(DynVal::NewBool(!operand->bval()));
  }
  Fail("Unsupported unary op:{}", EnumName(type_));
}

void LogicOpNode::init() {
  verifyChildCount(count() == 2);
  if (type_ != EnumBinaryOp::AND && type_ != EnumBinaryOp::OR) Fail("Unsupported logic op:{}", EnumName(type_));
  GroupNode::init();
}

BHS LogicOpNode::execute() {
  Interpreter& interp = Interpreter::instance();
  const bool deciding_value = type_ == EnumBinaryOp::OR;
  for (;; ++currentPosition) {
    if (const BHS status = child(currentPosition).run(); status != BHS::SUCCESS) return status;
    const bool value = interp.PopValue()->bval();
    if (value == deciding_value || currentPosition == 1) {
      interp.PushValue(DynVal::NewBool(value));
      return BHS::SUCCESS;
    }
  }
}

void TypeCastNode::init() {
  Interpreter& interp = Interpreter::instance();
  DynVal* value = interp.PopValue()->ValueClone();
  if (type_.IsEqual(SymbolTable::Get(BuiltIn::Int).name)) {
    value->SetNum(ToInt(value->num()));
  } else if (type_.IsEqual(SymbolTable::Get(BuiltIn::String).name) && value->type() != DynVal::STRING) {
    value->SetStr(::fmt::format("{:.15g}", value->num() + 0.0));  // The sum turns -0 into 0.
  }
  interp.PushValue(value);
}

void ConstructNode::init() {
  Interpreter& interp = Interpreter::instance();
  const auto symbol = interp.symbols->resolve(ntype_).As<ClassSymbol>();
  if (!symbol) Fail("Could not find class symbol: {}", ntype_.ToString());
  if (!symbol->creator) Fail("Class doesn't have a creator: {}", ntype_.ToString());
  const TempVal instance(DynVal::New());
  symbol->creator(*instance);
  interp.PushValue(instance);
}

void PopValueNode::init() { Interpreter::instance().PopValueEx(kDrop); }

}  // namespace tql
