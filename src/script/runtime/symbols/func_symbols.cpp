/*
 * Keeps function signatures and their arguments, and works out which variables a lambda captures.
 * The signature of a bound function grows with each argument defined on it. A lambda looks among
 * its own members, then through the functions in `fdecl_stack`, and only then along the ordinary
 * scopes.
 */
#include "script/runtime/symbols/func_symbols.h"

#include "script/runtime/ast/ast_util.h"
#include "script/runtime/nodes/behavior_tree_node.h"

namespace tql {

void FuncType::AddArg(TypeRef type) {
  arg_types_.push_back(std::move(type));
  UpdateName();
}

void FuncType::UpdateName() {
  std::vector<std::string> args;
  // The prefix follows the flag of the TypeRef, not that of FuncArgSymbol.
  for (const TypeRef& arg : arg_types_) args.push_back((arg.is_ref ? "ref " : "") + arg.name.s);
  name_ = ::fmt::format("{}^({})", ret_type_.name.s, ::fmt::join(args, ","));
}

FuncSymbol::FuncSymbol(HashedName name, Ref<FuncType> func_type, Link<Scope> parent)
    : ScopedSymbol(std::move(name), std::move(parent)), func_type_(std::move(func_type)) {
  type = TypeRef(func_type_);
}

// The symbol must already be a member; `args_` only records its place in the order of arguments.
void FuncSymbol::DefineArg(const HashedName& name) {
  const Ref<Symbol> member = GetMembers().Find(name);
  if (!member) Fail("No such member: {}", name.ToString());
  if (!member.Is<FuncArgSymbol>()) Fail("Bad symbol");
  args_.Add(member);
}

FuncBindSymbol::FuncBindSymbol(HashedName name, TypeRef ret_type, FuncNodeCreator func_creator, int def_args_num)
    : FuncSymbol(std::move(name), New<FuncType>(std::move(ret_type)), nullptr),
      def_args_num(def_args_num),
      func_creator_(std::move(func_creator)) {}

// The member comes first because DefineArg finds it by name. A duplicate fails there, before the
// arguments or signature change. The symbol's `type` carries a name of its own, which has to
// follow the new signature.
void FuncBindSymbol::define(const Ref<Symbol>& sym) {
  ScopedSymbol::define(sym);
  DefineArg(sym->name);
  GetFuncType().AddArg(sym->type);
  type.name = GetFuncType().GetName();
}

Ref<BehaviorTreeNode> FuncBindSymbol::CreateNode() const {
  if (!func_creator_) Fail("Function binding is not found: {}", name.ToString());
  return func_creator_();
}

FuncSymbolAST::FuncSymbolAST(Link<Scope> parent, Ref<AST_FuncDecl> decl)
    : FuncSymbol(AST_Util::Name(*decl), New<FuncType>(), std::move(parent)), decl(std::move(decl)) {}

LambdaSymbol::LambdaSymbol(Link<Scope> parent, Ref<AST_LambdaDecl> decl)
    : FuncSymbol(AST_Util::Name(*decl), New<FuncType>(), std::move(parent)), decl(std::move(decl)) {}

Ref<Symbol> LambdaSymbol::resolve(const HashedName& name) {
  if (!GetMembers().Contains(name)) {
    if (Ref<Symbol> captured = ResolveUpvalue(name)) return captured;
  }
  return FuncSymbol::resolve(name);
}

void LambdaSymbol::AddUseParam(const Ref<Symbol>& s, bool is_ref) {
  decl->useparams.push_back(AST_Util::New_UseParam(s->name, is_ref));
  define(s);
}

// Searches outward from the function just around this one. With a stack of f, g and this lambda,
// and the variable in f, `inner` stops at g; the second loop then adds the variable to g, if that
// is a lambda, and to this one, so that each level passes it inward. Later lookups find it as a
// member.
Ref<Symbol> LambdaSymbol::ResolveUpvalue(const HashedName& name) {
  const auto self = std::ranges::find(fdecl_stack, this, &Link<FuncSymbol>::get);
  if (self == fdecl_stack.end()) Fail("Not found");
  for (auto inner = self; inner != fdecl_stack.begin(); --inner) {
    const Ref<Symbol> variable = inner[-1]->GetMembers().Find(name);
    if (!variable.Is<VariableSymbol>()) continue;
    for (; inner <= self; ++inner) {
      if (const auto lambda = inner->As<LambdaSymbol>()) lambda->AddUseParam(variable, /*is_ref=*/false);
    }
    return variable;
  }
  return nullptr;
}

}  // namespace tql
