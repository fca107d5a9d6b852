/*
 * Runs literals, operators, casts and constructions as nodes that trade values through the
 * interpreter's stack. Operands are pushed by nodes that ran earlier, the left before the right,
 * so the right one is on top. Unary and binary operators and casts leave the calculation to
 * PlainExpression and turn what it gives into a stack value. These nodes work in init, except the
 * logic operator, which runs its operands as children in execute because it may have to skip the
 * second.
 */
#include "script/runtime/nodes/expression_nodes.h"

#include "script/runtime/interpreter.h"
#include "script/runtime/nodes/operators.h"
#include "script/runtime/nodes/plain_expressions.h"
#include "script/runtime/symbols/class_symbols.h"
#include "script/runtime/symbols/symbol_table.h"

namespace tql {
namespace {

using engine::EnumName;

PlainExpression::Operand Of(DynVal* value) { return PlainExpression::Of(value); }

DynVal* ValueOf(const AST_Literal& literal) {
  switch (literal.type) {
    case EnumLiteral::NUM: return DynVal::NewNum(literal.nval);
    case EnumLiteral::BOOL: return DynVal::NewBool(literal.nval == 1);
    case EnumLiteral::STR: return DynVal::NewStr(literal.sval);
    case EnumLiteral::NIL: return DynVal::NewNil();
  }
  Fail("Bad literal:{}", EnumName(literal.type));
}

}  // namespace

std::string LiteralNode::inspect() const { return ::fmt::format("({},{}) ->", node_->nval, node_->sval); }

// Each run makes a new value, so a binary operator that overwrites it in place leaves the
// literal's record as it was.
void LiteralNode::init() { Interpreter::instance().PushValue(ValueOf(*node_)); }

std::string BinaryOpNode::inspect() const { return "(" + EnumName(type_) + ") <- <- ->"; }

// An operand that only the stack holds, as a value that a call has returned, takes the result in place, in the left
// operand's place on the stack, with the tags that a new value pushed now would have: `x + f()` makes no new value.
void BinaryOpNode::init() {
  Interpreter& interp = Interpreter::instance();
  Interpreter::StackValue* top = interp.stack.end();
  const PlainExpression::Operand result = PlainExpression::Binary(type_, Of(top[-2].dv), Of(top[-1].dv), text_);
  Interpreter::StackValue& left = top[-2];
  // With `f() + 1` where f returned 4, the returned value itself becomes 5.
  if (!result.value && left.dv->refs() == 1 && left.dv->TryOverwriteWithPlain(result.plain_kind, result.plain_num)) {
    interp.PopValue();
    left.func_ctx = interp.func_ctx_stack.PeekOrNull();
    left.node_ctx = interp.node_ctx_stack.PeekOrNull();
    return;
  }
  if (DynVal* right = top[-1].dv;
      !result.value && right->refs() == 1 && right->TryOverwriteWithPlain(result.plain_kind, result.plain_num)) {
    interp.stack.Pop();  // Its reference goes down with it.
    // The stack's reference to the left value must go before the slot is overwritten, which loses
    // the pointer.
    left.dv->RefMod(kDropForReading);
    left = {right, interp.func_ctx_stack.PeekOrNull(), interp.node_ctx_stack.PeekOrNull()};
    return;
  }
  // Reached by joined texts and by operands that cannot be overwritten. The result is plain or
  // lies in text_, so it does not depend on the popped operands.
  interp.PopValue();
  interp.PopValue();
  interp.PushValue(PlainExpression::ToValue(result));
}

std::string UnaryOpNode::inspect() const { return "(" + EnumName(type_) + ") <- ->"; }

void UnaryOpNode::init() {
  Interpreter& interp = Interpreter::instance();
  interp.PushValue(PlainExpression::ToValue(PlainExpression::Unary(type_, Of(interp.PopValue()))));
}

void LogicOpNode::init() {
  verifyChildCount(count() == 2);
  if (!operators::IsLogic(type_)) Fail("Unsupported logic op:{}", EnumName(type_));
  GroupNode::init();
}

// A child that does not succeed ends the call with nothing pushed and the position unchanged. For
// `0 AND f()` the first operand decides: false is pushed and f never runs. `2 OR 1` goes on to the
// second, since only 1 is true.
BHS LogicOpNode::execute() {
  Interpreter& interp = Interpreter::instance();
  for (;; ++currentPosition) {
    if (const BHS status = child(currentPosition).run(); status != BHS::SUCCESS) return status;
    const bool value = operators::IsTrue(interp.PopValue()->num());
    if (currentPosition == 1 || operators::Decides(type_, value)) {
      interp.PushValue(DynVal::NewBool(value));
      return BHS::SUCCESS;
    }
  }
}

void TypeCastNode::init() {
  Interpreter& interp = Interpreter::instance();
  const auto cast = PlainExpression::CastTo(type_.n);
  interp.PushValue(PlainExpression::ToValue(PlainExpression::Apply(cast, Of(interp.PopValue()), text_)));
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
