/*
 * Declares the members of the script array class and makes the nodes that carry out its
 * operations. Add, At and RemoveAt are bound through node creators, so calling one runs a node,
 * whereas Count is a field whose getter reads the list directly. The element type types both the
 * argument of Add and the result of At.
 */
#include "script/runtime/symbols/array_type_symbol.h"

#include "script/runtime/nodes/array_nodes.h"
#include "script/runtime/symbols/func_symbols.h"
#include "script/runtime/values/dyn_val_list.h"

namespace tql {
namespace {

void CreateArr(DynVal& res) { res.SetObj(DynValList::New()); }

void Create_Count(const DynVal& ctx, DynVal& res) {
  if (!ctx.obj().is_set()) Fail<UserError>("Not a DynValList: ");
  const Ref<DynValList> list = DynValList::Of(ctx);
  res.SetNum(list->Count());
  list->TryDel();
}

Ref<Symbol> Method(const char* name, const TypeRef& result, FuncNodeCreator creator, const char* arg_name,
                   const TypeRef& arg_type) {
  auto method = New<FuncBindSymbol>(name, result, std::move(creator));
  // Defined after construction because FuncBindSymbol::define also extends the signature: with an
  // int argument, "void^()" becomes "void^(int)".
  method->define(New<FuncArgSymbol>(arg_name, arg_type));
  return method;
}

}  // namespace

ArrayTypeSymbol::ArrayTypeSymbol(BaseScope& scope, TypeRef element_type)
    : ClassSymbol(element_type.name.s + "[]", {}, {}, CreateArr), original(std::move(element_type)) {
  // The lambda is needed since Create_Add has a parameter, whose default does not carry over to a
  // FuncNodeCreator.
  define(Method("Add", scope.type("void"), [] { return Create_Add(); }, "o", original));
  define(Method("At", original, Create_At, "idx", scope.type("int")));
  define(Method("RemoveAt", scope.type("void"), Create_RemoveAt, "idx", scope.type("int")));
  define(New<FieldSymbol>("Count", scope.type("int"), Create_Count));
}

Ref<BehaviorTreeNode> ArrayTypeSymbol::Create_New() { return New<Array_NewNode>(); }
Ref<BehaviorTreeNode> ArrayTypeSymbol::Create_Add(bool push_arr) { return New<Array_AddNode>(push_arr); }
Ref<BehaviorTreeNode> ArrayTypeSymbol::Create_At() { return New<Array_AtNode>(); }
Ref<BehaviorTreeNode> ArrayTypeSymbol::Create_SetAt() { return New<Array_SetAtNode>(); }
Ref<BehaviorTreeNode> ArrayTypeSymbol::Create_RemoveAt() { return New<Array_RemoveAtNode>(); }

}  // namespace tql
