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

template <class Node>
Ref<Symbol> Method(const char* name, const TypeRef& result, const char* arg_name, const TypeRef& arg_type) {
  auto method = New<FuncBindSymbol>(name, result, [] { return New<Node>(); });
  method->define(New<FuncArgSymbol>(arg_name, arg_type));
  return method;
}

}  // namespace

ArrayTypeSymbol::ArrayTypeSymbol(BaseScope& scope, TypeRef element_type)
    : ClassSymbol(element_type.name.s + "[]", {}, {}, CreateArr), original(std::move(element_type)) {
  define(Method<Array_AddNode>("Add", scope.type("void"), "o", original));
  define(Method<Array_AtNode>("At", original, "idx", scope.type("int")));
  define(Method<Array_RemoveAtNode>("RemoveAt", scope.type("void"), "idx", scope.type("int")));
  define(New<FieldSymbol>("Count", scope.type("int"), Create_Count));
}

}  // namespace tql
