#include "script/runtime/symbols/class_symbols.h"
#include "script/runtime/symbols/func_symbols.h"
#include "script/runtime/symbols/symbol_table.h"
#include "script/runtime/values/dyn_val_list.h"
#include "script_fixture.h"

namespace tql {
namespace {

using script::ThrowsText;

TEST(ScriptValues, APoppedValueOutlastsTheNextNewEvenWithAnEmptyPool) {
  Interpreter& interp = Interpreter::instance();
  interp.PushValue(DynVal::NewNum(7));
  DynVal* popped = interp.PopValue();
  EXPECT_NE(DynVal::New(), popped);
  EXPECT_EQ(popped->num(), 7);
  EXPECT_THAT([&] { popped->RefMod(kDrop); }, ThrowsText("Invalid state"));

  EXPECT_EQ(DynVal::New(), popped);
  EXPECT_EQ(popped->ToString(), "DYNVAL: type:0");
  EXPECT_THAT([&] { popped->RefMod(kDrop); }, ThrowsText("Double free"));
}

TEST(ScriptValues, OverwritingAVariableMovesEveryHolderToTheNewPayload) {
  const auto old_list = DynValList::New();
  const auto new_list = DynValList::New();
  DynValDict scope;
  scope.Set("x", DynVal::NewObj(old_list));
  Interpreter::instance().PushValue(scope.Get("x"));
  scope.Set("x", TempVal(DynVal::NewObj(new_list)));

  EXPECT_EQ(old_list->refs(), kPooled);
  EXPECT_EQ(new_list->refs(), 2);
  EXPECT_EQ(Interpreter::instance().PopValue()->obj(), new_list);
  EXPECT_THAT([&] { new_list->Del(); }, ThrowsText("Freeing invalid object, refs 1"));
}

TEST(ScriptSymbols, BuiltIns) {
  const auto globals = SymbolTable::CreateBuiltins();
  EXPECT_EQ(globals->ToString(), "bool,string,int,float,void,enum,any,[],suspend,yield,nop,fail,check");
  EXPECT_EQ(globals->resolve("check")->type.name.s, "void^(bool)");
  EXPECT_TRUE(globals->resolve({1, "check"}));
  EXPECT_THAT([&] { globals->define(New<Symbol>("bool")); }, ThrowsText("(?): already defined symbol 'bool'"));
}

TEST(ScriptSymbols, TypesResolveLateAndClassesInherit) {
  const auto globals = SymbolTable::CreateBuiltins();
  const TypeRef early = globals->type("Pet");
  EXPECT_FALSE(early.Get());
  EXPECT_THAT([&] { New<ClassSymbol>("Cat", early, nullptr, nullptr); }, ThrowsText("parent class not resolved"));

  const auto pet = New<ClassBindSymbol>("Pet", nullptr);
  pet->define(New<VariableSymbol>("name"));
  globals->define(pet);
  const auto cat = New<ClassSymbol>("Cat", early, nullptr, nullptr);
  EXPECT_EQ(cat->resolve("name"), pet->ResolveMember("name"));
  EXPECT_THROW(cat->define(New<VariableSymbol>("name")), UserError);
}

TEST(ScriptSymbols, AVariableIsCapturedByEveryLambdaOnTheWayToIt) {
  const auto function = New<FuncSymbolAST>(nullptr, New<AST_FuncDecl>());
  function->define(New<VariableSymbol>("x"));
  const auto outer = New<LambdaSymbol>(nullptr, New<AST_LambdaDecl>());
  const auto inner = New<LambdaSymbol>(nullptr, New<AST_LambdaDecl>());
  inner->fdecl_stack = {function, outer, inner};

  EXPECT_FALSE(inner->resolve("y"));
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(inner->resolve("x"));
  EXPECT_EQ(outer->decl->useparams.size(), 1u);
  EXPECT_EQ(inner->decl->useparams.size(), 1u);
}

}  // namespace
}  // namespace tql
