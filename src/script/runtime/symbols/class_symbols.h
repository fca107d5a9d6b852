// Classes and enumerations: those of scripts, and those that the game binds.
#pragma once

#include "script/runtime/symbols/scope.h"
#include "script/runtime/values/dyn_val_dict.h"

namespace tql {

struct AST_ClassDecl;
class DynVal;

// Fills a new value with a new instance.
using ClassCreator = std::function<void(DynVal& res)>;
using FieldGetter = std::function<void(const DynVal& ctx, DynVal& res)>;
// It may change `ctx` itself, as a vector lives in its value's own numbers.
using FieldSetter = std::function<void(DynVal& ctx, const DynVal& value)>;
// Gives the field's own stored value.
using FieldRef = std::function<DynVal*(const DynVal& ctx)>;

class FieldSymbol : public VariableSymbol {
 public:
  FieldSymbol(HashedName name, TypeRef type, FieldGetter getter, FieldSetter setter = {}, FieldRef getref = {})
      : VariableSymbol(std::move(name), std::move(type)),
        getter(std::move(getter)),
        setter(std::move(setter)),
        getref(std::move(getref)) {}

  const FieldGetter getter;
  const FieldSetter setter;
  const FieldRef getref;
};

// A field of a script's class, whose instances are dictionaries.
class FieldSymbolAST : public FieldSymbol {
 public:
  FieldSymbolAST(const HashedName& name, HashedName type);
};

class ClassSymbol : public ScopedSymbol, public Type {
 public:
  ClassSymbol(HashedName name, const TypeRef& super_class_ref, Link<Scope> enclosing_scope, ClassCreator creator);

  const HashedName& GetName() const override { return name; }
  Ref<Scope> GetParentScope() const override;
  void define(const Ref<Symbol>& sym) override;
  // Its own or an inherited one; null when there is none.
  Ref<Symbol> ResolveMember(const HashedName& name) const;
  std::string ToString() const override;

  Ref<ClassSymbol> super_class;
  ClassCreator creator;
};

class ClassBindSymbol : public ClassSymbol {
 public:
  ClassBindSymbol(HashedName name, ClassCreator creator) : ClassSymbol(std::move(name), {}, {}, std::move(creator)) {}
};

class ClassSymbolAST : public ClassSymbol {
 public:
  ClassSymbolAST(HashedName name, Ref<AST_ClassDecl> decl, Ref<ClassSymbol> parent);

  const Ref<AST_ClassDecl> decl;

 private:
  void CreateInstance(DynVal& res) const;
};

class EnumSymbol : public ScopedSymbol, public Type {
 public:
  using ScopedSymbol::ScopedSymbol;

  const HashedName& GetName() const override { return name; }
  std::string ToString() const override;
};

// Only its name is kept: a compiled script holds its items as plain numbers.
class EnumSymbolAST : public EnumSymbol {
 public:
  using EnumSymbol::EnumSymbol;
};

class EnumItemSymbol : public Symbol, public Type {
 public:
  EnumItemSymbol(Link<EnumSymbol> en, std::string name, int32_t val)
      : Symbol(std::move(name)), en(std::move(en)), val(val) {}

  const HashedName& GetName() const override { return en->name; }

  const Link<EnumSymbol> en;
  const int32_t val;
};

}  // namespace tql
