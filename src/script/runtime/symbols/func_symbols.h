// Functions: those of scripts, their lambdas, and those that the game binds.
#pragma once

#include "script/runtime/symbols/scope.h"

namespace tql {

struct AST_FuncDecl;
struct AST_LambdaDecl;
class BehaviorTreeNode;

// Makes the node of a bound function, once for each place that calls it.
using FuncNodeCreator = std::function<Ref<BehaviorTreeNode>()>;

// Its name is its signature, such as "void^(bool,ref int)". That of a script function is empty.
class FuncType : public Object, public Type {
 public:
  FuncType() = default;
  explicit FuncType(TypeRef ret_type) : ret_type_(std::move(ret_type)) { UpdateName(); }

  const HashedName& GetName() const override { return name_; }
  const TypeRef& ret_type() const { return ret_type_; }
  const std::vector<TypeRef>& arg_types() const { return arg_types_; }
  void AddArg(TypeRef type);

 private:
  void UpdateName();

  HashedName name_;
  TypeRef ret_type_;
  std::vector<TypeRef> arg_types_;
};

class FuncArgSymbol : public VariableSymbol {
 public:
  FuncArgSymbol(HashedName name, TypeRef type, bool is_ref = false)
      : VariableSymbol(std::move(name), std::move(type)), is_ref(is_ref) {}

  const bool is_ref;
};

class FuncSymbol : public ScopedSymbol {
 public:
  FuncSymbol(HashedName name, Ref<FuncType> func_type, Link<Scope> parent);

  FuncType& GetFuncType() const { return *func_type_; }
  const SymbolsDictionary& args() const { return args_; }
  // Makes a member the next argument.
  void DefineArg(const HashedName& name);

 private:
  Ref<FuncType> func_type_;
  SymbolsDictionary args_;
};

class FuncBindSymbol : public FuncSymbol {
 public:
  FuncBindSymbol(HashedName name, TypeRef ret_type, FuncNodeCreator func_creator, int def_args_num = 0);

  // Declares the next argument.
  void define(const Ref<Symbol>& sym) override;
  Ref<BehaviorTreeNode> CreateNode() const;

  // How many of the last arguments may be left out. The node supplies their values itself.
  const int def_args_num;
  // Its node takes the plain arguments that its call hands it (FuncBindCallNode::TakeHanded) before it pops any.
  bool takes_handed_arguments = false;
  // It never waits, and its node writes its one result, a number, a boolean, an enum or a vector, where its call
  // places it (BehaviorTreeNode::PlaceResults), so that a call whose argument it is may keep it in place of the stack.
  bool gives_plain_result = false;

 private:
  FuncNodeCreator func_creator_;
};

class FuncSymbolAST : public FuncSymbol {
 public:
  FuncSymbolAST(Link<Scope> parent, Ref<AST_FuncDecl> decl);

  const Ref<AST_FuncDecl> decl;
};

class LambdaSymbol : public FuncSymbol {
 public:
  LambdaSymbol(Link<Scope> parent, Ref<AST_LambdaDecl> decl);

  const Ref<AST_LambdaDecl> decl;

  // The rest is for tools that make syntax trees; those in a bundle already list what they capture.

  // A variable of an enclosing function is captured on the way.
  Ref<Symbol> resolve(const HashedName& name) override;
  void AddUseParam(const Ref<Symbol>& s, bool is_ref);

  std::vector<Link<FuncSymbol>> fdecl_stack;  // The enclosing functions, outermost first, and this one.

 private:
  Ref<Symbol> ResolveUpvalue(const HashedName& name);
};

}  // namespace tql
