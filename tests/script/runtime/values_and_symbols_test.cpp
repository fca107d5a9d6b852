#include <algorithm>
#include <utility>
#include <vector>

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

// A bound function pops all its arguments before it reads them, and may take a value for its result in between.
TEST(ScriptValues, ValuesPoppedTogetherOutlastTheNextNew) {
  Interpreter& interp = Interpreter::instance();
  DynVal::PoolAlloc(8);
  for (const double number : {1, 2, 3}) interp.PushValue(DynVal::NewNum(number));
  const std::array popped{interp.PopValue(), interp.PopValue(), interp.PopValue()};
  const TempVal result(DynVal::New());
  for (DynVal* value : popped) EXPECT_NE(static_cast<DynVal*>(result), value);
  EXPECT_EQ(popped[0]->num() + 10 * popped[1]->num() + 100 * popped[2]->num(), 123);
}

// A value released into an empty pool goes in behind a fresh one, which is counted as made; the pool then hands out the
// fresh one first and the released one after it, each counted as reused.
TEST(ScriptValues, AReleaseIntoAnEmptyPoolQueuesAFreshValueAheadOfIt) {
  DynVal* released = DynVal::NewNum(7);
  EXPECT_EQ(std::pair(DynVal::pool_miss, DynVal::pool_hit), std::pair(1, 0));
  DynVal::Del(released);
  EXPECT_EQ(std::pair(DynVal::pool_miss, DynVal::pool_hit), std::pair(2, 0));
  DynVal* fresh = DynVal::New();
  EXPECT_NE(fresh, released);
  EXPECT_EQ(fresh->ToString(), "DYNVAL: type:0");
  EXPECT_EQ(released->num(), 7);
  EXPECT_EQ(DynVal::New(), released);
  EXPECT_EQ(std::pair(DynVal::pool_miss, DynVal::pool_hit), std::pair(2, 2));

  DynVal::PoolAlloc(2);
  DynVal::New();
  EXPECT_EQ(std::pair(DynVal::pool_miss, DynVal::pool_hit), std::pair(4, 3));
}

// The queue keeps its order when it grows past the 64 it was made with, also while it runs round its ring.
TEST(ScriptValues, ThePoolHandsOutTheValueReleasedFirstFirst) {
  const auto take = [](int count) {
    std::vector<DynVal*> values;
    for (int i = 0; i < count; ++i) values.push_back(DynVal::NewNum(i));
    return values;
  };
  const std::vector<DynVal*> made_before = take(10);
  DynVal::PoolAlloc(64);
  const std::vector<DynVal*> taken = take(10);
  for (DynVal* value : taken) DynVal::Del(value);  // The queue is full, and its front is not at the start of its ring.
  for (DynVal* value : made_before) DynVal::Del(value);
  const std::vector<DynVal*> handed_out = take(74);
  std::vector<DynVal*> in_order(handed_out.begin(), handed_out.begin() + 54);
  EXPECT_TRUE(std::ranges::none_of(in_order, [&](DynVal* v) { return std::ranges::count(taken, v) > 0; }));
  in_order.insert(in_order.end(), taken.begin(), taken.end());
  in_order.insert(in_order.end(), made_before.begin(), made_before.end());
  EXPECT_EQ(handed_out, in_order);
  EXPECT_EQ(std::pair(DynVal::pool_miss, DynVal::pool_hit), std::pair(74, 84));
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

// A function's variables are cleared and set again in every call. A place that found a name in an earlier call finds
// this call's value, wherever the name now is, and nothing once the name is gone.
TEST(ScriptValues, APlaceFindsTheVariableOfEachFilling) {
  struct Filling {
    std::vector<std::pair<std::string, double>> variables;
    double x, y;  // What the places find; -1 for nothing.
  };
  const std::vector<Filling> fillings{
      {{{"x", 1}, {"y", 2}}, 1, 2},     {{{"x", 3}, {"y", 4}}, 3, 4},
      {{{"y", 5}, {"x", 6}}, 6, 5},     {{{"y", 7}}, -1, 7},
      {{{"z", 8}, {"y", 9}}, -1, 9},    {{{"z", 10}}, -1, -1},
      {{{"z", 11}, {"x", 12}}, 12, -1},
  };
  DynValDict scope;
  DynValDict::Found x_place;
  DynValDict::Found y_place;
  const auto find = [&](const char* name, DynValDict::Found& place) {
    const DynVal* value = scope.TryGet(HashedName(name).n, place);
    return value ? value->num() : -1;
  };
  for (const auto& [variables, x, y] : fillings) {
    scope.Clear();
    for (const auto& [name, number] : variables) scope.Set(HashedName(name), TempVal(DynVal::NewNum(number)));
    EXPECT_EQ(find("x", x_place), x) << variables.front().first << " first";
    EXPECT_EQ(find("y", y_place), y) << variables.front().first << " first";
  }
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
