// What holds symbols: the global scope, and the symbols that have members of their own.
#pragma once

#include "script/runtime/symbols/symbol.h"

namespace tql {

class BaseScope : public Object, public Scope {
 public:
  explicit BaseScope(Link<Scope> parent) : enclosing_scope_(std::move(parent)) {}

  // A UserError when the name is taken.
  void define(const Ref<Symbol>& sym);
  Ref<Symbol> resolve(const HashedName& name) override;
  // The type need not be defined yet.
  const TypeRef& type(const std::string& name);

  const SymbolsDictionary& GetMembers() const { return symbols_; }
  std::string ToString() const { return symbols_.ToString(); }

 private:
  Link<Scope> enclosing_scope_;
  SymbolsDictionary symbols_;
  std::unordered_map<std::string, TypeRef> type_cache_;
};

class GlobalScope : public BaseScope {
 public:
  GlobalScope() : BaseScope(nullptr) {}
  HashedName GetScopeName() const override { return "global"; }
};

class ScopedSymbol : public Symbol, public Scope {
 public:
  explicit ScopedSymbol(HashedName name, Link<Scope> enclosing_scope = nullptr)
      : Symbol(std::move(name)), enclosing_scope_(std::move(enclosing_scope)) {}

  HashedName GetScopeName() const override { return name; }
  Ref<Symbol> resolve(const HashedName& name) override;
  virtual void define(const Ref<Symbol>& sym);
  virtual Ref<Scope> GetParentScope() const { return GetEnclosingScope(); }
  Ref<Scope> GetEnclosingScope() const { return enclosing_scope_; }
  const SymbolsDictionary& GetMembers() const { return members_; }

 private:
  Link<Scope> enclosing_scope_;
  SymbolsDictionary members_;
};

}  // namespace tql
