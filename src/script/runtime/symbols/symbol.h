// The named things that scripts refer to, and the references by which they name their types.
#pragma once

#include <unordered_map>
#include <vector>

#include "script/runtime/hashed_name.h"

namespace tql {

class BaseScope;
class Symbol;

// Types serve only to find names and default values: the runtime checks none.
class Type {
 public:
  virtual const HashedName& GetName() const = 0;

 protected:
  ~Type() = default;
};

class Scope {
 public:
  virtual HashedName GetScopeName() const = 0;
  // Looks here and then outwards. Null when nothing has the name.
  virtual Ref<Symbol> resolve(const HashedName& name) = 0;

 protected:
  ~Scope() = default;
};

// Resolved when it is first needed, so a type may be named before it is defined.
class TypeRef {
 public:
  TypeRef() = default;
  // Without `bindings`, the name is looked up in the interpreter's global scope.
  TypeRef(Link<BaseScope> bindings, HashedName name) : name(std::move(name)), bindings_(std::move(bindings)) {}
  explicit TypeRef(Link<Type> type) : name(type->GetName()), type_(std::move(type)) {}

  bool IsEmpty() const { return !type_ && name.n == 0; }
  // Null while nothing has the name.
  Ref<Type> Get() const;

  HashedName name;
  bool is_ref = false;

 private:
  Link<BaseScope> bindings_;
  mutable Link<Type> type_;
};

class Symbol : public Object {
 public:
  explicit Symbol(HashedName name, TypeRef type = {}) : name(std::move(name)), type(std::move(type)) {}

  std::string Location() const { return name.ToString() + "(?)"; }
  virtual std::string ToString() const;

  const HashedName name;
  TypeRef type;
  Link<Scope> scope;  // The one it was last defined into.
};

class VariableSymbol : public Symbol {
 public:
  using Symbol::Symbol;
};

// The symbols of one scope, in the order of their definition.
class SymbolsDictionary {
 public:
  // By number, and failing that by text.
  Ref<Symbol> Find(const HashedName& key) const;
  bool Contains(const HashedName& key) const { return Find(key).is_set(); }
  // A UserError when the symbol's name is taken here.
  void VerifyIsNew(const Symbol& symbol) const;
  void Add(const Ref<Symbol>& symbol);

  int Count() const { return static_cast<int>(list_.size()); }
  const Ref<Symbol>& operator[](int index) const { return list_.at(index); }
  auto begin() const { return list_.begin(); }
  auto end() const { return list_.end(); }
  std::vector<std::string> GetStringKeys() const;
  std::string ToString() const;

 private:
  std::unordered_map<uint64_t, Symbol*> hash2symb_;
  std::unordered_map<std::string, Symbol*> str2symb_;
  std::vector<Ref<Symbol>> list_;
};

}  // namespace tql
