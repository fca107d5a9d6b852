/*
 * Carries out the operations on script arrays over the value stack. Each init takes its operands
 * last pushed first, works on the DynValList, and pushes what the operation gives, if anything.
 * The order of the pops is the contract with whatever pushed the operands.
 */
#include "script/runtime/nodes/array_nodes.h"

#include "engine/math/math.h"
#include "script/runtime/interpreter.h"
#include "script/runtime/values/dyn_val_list.h"

namespace tql {
namespace {

int PopIndex() { return engine::ToInt(Interpreter::instance().PopValue()->num()); }
Ref<DynValList> PopList() { return DynValList::Of(*Interpreter::instance().PopValue()); }
// A clone, so that a later change to the popped value does not reach the element in the list.
TempVal PopCopy() { return TempVal(Interpreter::instance().PopValue()->ValueClone()); }

}  // namespace

void Array_NewNode::init() { Interpreter::instance().PushValue(DynVal::NewObj(DynValList::New())); }

void Array_AddNode::init() {
  const TempVal element = PopCopy();
  // With push_arr_ the array is only peeked at, so the next add finds it still on the stack: a
  // literal of two elements needs one array and two adds.
  const auto list = push_arr_ ? DynValList::Of(*Interpreter::instance().PeekValue()) : PopList();
  list->Add(element);
  list->TryDel();
}

void Array_AtNode::init() {
  const int index = PopIndex();
  const auto list = PopList();
  Interpreter::instance().PushValue(list->At(index));
  list->TryDel();
}

void Array_SetAtNode::init() {
  const int index = PopIndex();
  const auto list = PopList();
  // The element lies below the array and the index, so it can be popped only after both.
  list->SetAt(index, PopCopy());
  list->TryDel();
}

void Array_RemoveAtNode::init() {
  const int index = PopIndex();
  const auto list = PopList();
  list->RemoveAt(index);
  list->TryDel();
}

}  // namespace tql
