/*
 * Builds class symbols and the instances of script classes, which are dictionaries keyed by member
 * name. A class links to its parent through `super_class`, which steers name lookup, member lookup
 * and the making of instances alike. An instance is filled from the root class down, and the field
 * accessors then read and write the same dictionary.
 */
#include "script/runtime/symbols/class_symbols.h"

#include "script/runtime/ast/ast.h"
#include "script/runtime/symbols/symbol_table.h"
#include "script/runtime/values/dyn_val_dict.h"

namespace tql {
namespace {

// A dictionary is told by its payload's kind, and anything else as the cast tells it.
Ref<DynValDict> MembersOf(const DynVal& instance) {
  if (DynValRefcounted* payload = instance.payload(); payload && payload->kind() == DynValDict::kKind) [[likely]] {
    return static_cast<DynValDict*>(payload);
  }
  return CheckedCast<DynValDict>(instance.obj());
}

// Types are compared by name first, so only one that is none of the four built-ins has to be
// resolved. An enum starts as the number 0 and any other type as nil.
DynVal* DefaultValueOf(const TypeRef& type) {
  const auto is = [&](BuiltIn built_in) { return type.name.IsEqual(SymbolTable::Get(built_in).name); };
  if (is(BuiltIn::Float) || is(BuiltIn::Int)) return DynVal::NewNum(0);
  if (is(BuiltIn::String)) return DynVal::NewStr("");
  if (is(BuiltIn::Bool)) return DynVal::NewBool(false);
  return type.Get().Is<EnumSymbol>() ? DynVal::NewNum(0) : DynVal::NewNil();
}

}  // namespace

FieldSymbolAST::FieldSymbolAST(const HashedName& name, HashedName type)
    : FieldSymbol(
          name, TypeRef(nullptr, std::move(type)),
          [name](const DynVal& ctx, DynVal& res) { res.ValueCopyFrom(*MembersOf(ctx)->Get(name)); },
          [name](DynVal& ctx, const DynVal& value) {
            // The dictionary receives a clone, while the getref below hands out the stored value
            // itself.
            const Ref<DynValDict> members = MembersOf(ctx);
            members->Set(name, TempVal(value.ValueClone()));
          },
          [name](const DynVal& ctx) { return MembersOf(ctx)->Get(name); }) {}

ClassSymbol::ClassSymbol(HashedName name, const TypeRef& super_class_ref, Link<Scope> enclosing_scope,
                         ClassCreator creator)
    : ScopedSymbol(std::move(name), std::move(enclosing_scope)), creator(std::move(creator)) {
  if (super_class_ref.IsEmpty()) return;
  super_class = CheckedCast<ClassSymbol>(super_class_ref.Get());
  // The parameter `name` has been moved from by now, hence `this->name`.
  if (!super_class) Fail<UserError>("parent class not resolved for {}", this->name.ToString());
}

// With a parent class, lookup goes on through that parent and not through this class's own
// enclosing scope.
Ref<Scope> ClassSymbol::GetParentScope() const { return super_class ? Ref<Scope>(super_class) : GetEnclosingScope(); }

void ClassSymbol::define(const Ref<Symbol>& sym) {
  // Checked before adding, so a name that clashes with the parent leaves this class unchanged.
  if (super_class) super_class->GetMembers().VerifyIsNew(*sym);
  ScopedSymbol::define(sym);
}

// The nearest class wins. Unlike `resolve`, this never goes on to an enclosing scope.
Ref<Symbol> ClassSymbol::ResolveMember(const HashedName& name) const {
  if (Ref<Symbol> own = GetMembers().Find(name)) return own;
  return super_class ? super_class->ResolveMember(name) : nullptr;
}

std::string ClassSymbol::ToString() const { return "class " + name.ToString() + ":{" + GetMembers().ToString() + "}"; }

// The creator captures a bare `this`, so it must not be called once the symbol is gone.
ClassSymbolAST::ClassSymbolAST(HashedName name, Ref<AST_ClassDecl> decl, Ref<ClassSymbol> parent)
    : ClassSymbol(std::move(name), {}, {}, [this](DynVal& res) { CreateInstance(res); }), decl(std::move(decl)) {
  super_class = std::move(parent);
}

// Recurses through the parents' creators before adding its own members. For C under B under A, A
// makes the dictionary, then A, B and C fill it in turn; each also writes `_num`, so the one that
// stays is C's.
void ClassSymbolAST::CreateInstance(DynVal& res) const {
  if (!super_class) {
    res.SetObj(DynValDict::New());
  } else if (super_class->creator) {
    super_class->creator(res);
  }
  const Ref<DynValDict> members = MembersOf(res);
  res._num = decl->nname;
  for (const Ref<Symbol>& member : GetMembers()) members->Set(member->name, TempVal(DefaultValueOf(member->type)));
}

std::string EnumSymbol::ToString() const { return "enum " + name.ToString() + ":{" + GetMembers().ToString() + "}"; }

}  // namespace tql
