// What the operators of scripts mean, worked out from what a kind and a number tell of each operand.
//
// Every node that works out an operator takes it from here. What needs more than kinds and numbers (a text that a sum
// makes, the equality of values that hold more, an error) is left to the caller, which says so.
#pragma once

#include <cstdint>

#include "engine/math/math.h"
#include "script/runtime/ast/ast.h"
#include "script/runtime/values/dyn_val.h"

namespace tql {

namespace operators {

// As a condition takes a value: only the number 1 is true.
[[gnu::always_inline]] inline bool IsTrue(double num) { return num == 1; }

[[gnu::always_inline]] inline PlainValue Number(double num) { return {num, DynVal::NUMBER}; }
[[gnu::always_inline]] inline PlainValue Boolean(bool value) { return {value ? 1.0 : 0.0, DynVal::BOOL}; }

// As engine::ToInt. A number that needs no bounding, as indices and the operands of `%` are, is told by two
// comparisons, which also leave NaN to ToInt.
[[gnu::always_inline]] inline int32_t Whole(double num) {
  if (num > -2147483649.0 && num < 2147483648.0) [[likely]]
    return static_cast<int32_t>(num);
  return engine::ToInt(num);
}

// `%` of whole numbers, by any right operand but 0. Any whole number by -1 leaves 0, and the lowest int would overflow.
[[gnu::always_inline]] inline int32_t Remainder(double left, int32_t right) {
  return right == -1 ? 0 : Whole(left) % right;
}

// What a binary operator gave, or what its caller must do instead.
enum class Outcome : uint8_t {
  Done,           // The result is what it gave.
  Text,           // A sum with a text, which is the texts one after the other.
  Equality,       // A comparison of values that may hold more than a kind and a number.
  ZeroRemainder,  // The remainder of a division by zero, which fails.
  Unknown,        // No operator of two values: AND and OR are decided by the order of their operands.
};

// `whole` says that each operand is nothing but its kind and its number, as a plain number or boolean is, so that
// comparing those is comparing the values.
[[gnu::always_inline]] inline Outcome Binary(EnumBinaryOp op, PlainValue a, PlainValue b, bool whole, PlainValue& out) {
  using enum EnumBinaryOp;
  switch (op) {
    case ADD:
      if ((a.kind == DynVal::STRING || b.kind == DynVal::STRING)) return Outcome::Text;
      out = Number(a.num + b.num);
      return Outcome::Done;
    case SUB: out = Number(a.num - b.num); return Outcome::Done;
    case MUL: out = Number(a.num * b.num); return Outcome::Done;
    case DIV: out = Number(a.num / b.num); return Outcome::Done;
    case MOD: {
      const int32_t right = Whole(b.num);
      if (right == 0) return Outcome::ZeroRemainder;
      out = Number(Remainder(a.num, right));
      return Outcome::Done;
    }
    case GT: out = Boolean(a.num > b.num); return Outcome::Done;
    case LT: out = Boolean(a.num < b.num); return Outcome::Done;
    case GTE: out = Boolean(a.num >= b.num); return Outcome::Done;
    case LTE: out = Boolean(a.num <= b.num); return Outcome::Done;
    case EQ:
    case NQ:
      if (!whole) return Outcome::Equality;
      out = Boolean((a.kind == b.kind && a.num == b.num) == (op == EQ));
      return Outcome::Done;
    case BIT_OR: out = Number(Whole(a.num) | Whole(b.num)); return Outcome::Done;
    case BIT_AND: out = Number(Whole(a.num) & Whole(b.num)); return Outcome::Done;
    default: return Outcome::Unknown;
  }
}

// False for no such operator.
[[gnu::always_inline]] inline bool Unary(EnumUnaryOp op, PlainValue operand, PlainValue& out) {
  switch (op) {
    case EnumUnaryOp::NEG: out = Number(-operand.num); return true;
    case EnumUnaryOp::NOT: out = Boolean(!IsTrue(operand.num)); return true;
  }
  return false;
}

// A cast to int.
[[gnu::always_inline]] inline PlainValue Truncated(PlainValue operand) { return Number(Whole(operand.num)); }

// AND and OR work out their second operand only when the first does not decide, and give the truth of the last
// operand that they worked out, as a boolean. Every way of running them takes both from here.
constexpr bool IsLogic(EnumBinaryOp op) { return op == EnumBinaryOp::AND || op == EnumBinaryOp::OR; }
[[gnu::always_inline]] inline bool Decides(EnumBinaryOp op, bool first) { return first == (op == EnumBinaryOp::OR); }

}  // namespace operators
}  // namespace tql
