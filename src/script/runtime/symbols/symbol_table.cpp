/*
 * Keeps one shared set of built-in type symbols and fills a global scope with them, the generic
 * array type and five functions made from nodes. Get reads the same set by enum value, so a scope
 * and a direct lookup give the same symbol.
 */
#include "script/runtime/symbols/symbol_table.h"

#include "script/runtime/nodes/builtin_nodes.h"
#include "script/runtime/symbols/array_type_symbol.h"
#include "script/runtime/symbols/func_symbols.h"

namespace tql::SymbolTable {
namespace {

struct BuiltInTypes {
  BuiltInTypes() {
    // The order must match BuiltIn, as a symbol's index is the list's size before it joins:
    // "string" finds two entries there and gets 2, BuiltIn::String.
    for (const char* name : {"null", "bool", "string", "int", "float", "void", "enum", "any"}) {
      const auto symbol = New<BuiltInTypeSymbol>(name, static_cast<BuiltIn>(indexToType.size()));
      symbol->type = TypeRef(symbol);
      indexToType.push_back(symbol);
    }
  }

  std::vector<Ref<BuiltInTypeSymbol>> indexToType;
};

template <class Node>
Ref<FuncBindSymbol> DefineFunction(GlobalScope& globals, const char* name) {
  auto function = New<FuncBindSymbol>(name, globals.type("void"), [] { return New<Node>(); });
  globals.define(function);
  return function;
}

}  // namespace

BuiltInTypeSymbol& Get(BuiltIn type) { return *Immortal<BuiltInTypes>().indexToType[static_cast<size_t>(type)]; }

Ref<GlobalScope> CreateBuiltins() {
  auto globals = New<GlobalScope>();
  InitBuiltins(*globals);
  return globals;
}

void InitBuiltins(GlobalScope& globals) {
  for (const auto& type : Immortal<BuiltInTypes>().indexToType) {
    // Null is not defined by name, and is reached here only through Get.
    if (type->type_index != BuiltIn::Null) globals.define(type);
  }
  globals.define(New<GenericArrayTypeSymbol>(globals));
  DefineFunction<suspend>(globals, "suspend");
  DefineFunction<yield>(globals, "yield");
  DefineFunction<nop>(globals, "nop");
  DefineFunction<fail>(globals, "fail");
  DefineFunction<check>(globals, "check")->define(New<FuncArgSymbol>("cond", globals.type("bool")));
}

}  // namespace tql::SymbolTable
