/*
 * Adds symbols to scopes and looks names up from the inside outward, the nearest definition
 * winning. ScopedSymbol asks the virtual GetParentScope for the next step, so a class can lead to
 * its parent class.
 */
#include "script/runtime/symbols/scope.h"

namespace tql {

void BaseScope::define(const Ref<Symbol>& sym) {
  symbols_.Add(sym);
  sym->scope = this;
}

Ref<Symbol> BaseScope::resolve(const HashedName& name) {
  if (Ref<Symbol> own = symbols_.Find(name)) return own;
  return enclosing_scope_ ? enclosing_scope_->resolve(name) : nullptr;
}

const TypeRef& BaseScope::type(const std::string& name) {
  if (name.empty()) Fail("Bad type: '{}'", name);
  const auto [entry, is_new] = type_cache_.try_emplace(name);
  // An unknown name is cached as a reference by name, resolved on later use.
  if (is_new) {
    const Ref<Type> known = resolve(name).As<Type>();
    entry->second = known ? TypeRef(known) : TypeRef(this, name);
  }
  return entry->second;
}

Ref<Symbol> ScopedSymbol::resolve(const HashedName& name) {
  if (Ref<Symbol> own = members_.Find(name)) return own;
  const Ref<Scope> parent = GetParentScope();
  return parent ? parent->resolve(name) : nullptr;
}

void ScopedSymbol::define(const Ref<Symbol>& sym) {
  members_.Add(sym);
  sym->scope = this;
}

}  // namespace tql
