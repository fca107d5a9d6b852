// The types and functions that every script has, whatever the game binds.
#pragma once

#include "script/runtime/symbols/scope.h"

namespace tql {

enum class BuiltIn { Null, Bool, String, Int, Float, Void, Enum, Any };

class BuiltInTypeSymbol : public Symbol, public Type {
 public:
  BuiltInTypeSymbol(HashedName name, BuiltIn type_index) : Symbol(std::move(name)), type_index(type_index) {}

  const HashedName& GetName() const override { return name; }

  const BuiltIn type_index;
};

namespace SymbolTable {

BuiltInTypeSymbol& Get(BuiltIn type);

Ref<GlobalScope> CreateBuiltins();
void InitBuiltins(GlobalScope& globals);

}  // namespace SymbolTable
}  // namespace tql
