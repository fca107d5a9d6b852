#include "script/runtime/interpreter.h"
#include "script_fixture.h"

namespace script {
namespace {

const Node n = "n"_v;
const Node x = "x"_v;

// Functions that only work out numbers, and some that do more.
Module Library() {
  Module m;
  m.Global("total", 5);
  m.Func("fib", {"n"}, {If(n < 2, {Return(n)}), Return(Call("fib", n - 1) + Call("fib", n - 2))});
  m.Func("sign", {"x"}, {If(x < 0, {Return(-1)}).ElseIf(x == 0, {Return(0)}).Else({Return(1)})});
  m.Func("mix", {"x", "n"},
         {Set("a", x * 2), Set("b", "a"_v + n), If("b"_v > 5, {Set("a", ToInt("a"_v / 3))}),
          Return("a"_v * 100 + "b"_v % 7 + (x | 4) - (n & 3))});
  m.Func("even", {"n"}, {If(n == 0, {Return(true)}), Return(Call("odd", n - 1))});
  m.Func("odd", {"n"}, {If(n == 0, {Return(false)}), Return(Call("even", n - 1))});
  m.Func("logic", {"x", "n"}, {Return(!(x && n) || (x == n) && x != 1)});
  m.Func("either", {"x", "n"}, {Return(x || n)});
  m.Func("scaled", {"x", {"n", 10}}, {Return(x * n)});
  m.Func("pick", {"x"}, {If(x, {Set("r", 1)}).Else({Set("r", 2)}), Return("r"_v - 1 / x)});
  m.Func("nothing", {"x"}, {Set("y", x)});
  m.Func("deep", {"n"}, {If(n == 0, {Return(0)}), Return(1 + Call("deep", n - 1))});
  // Its nodes hold four values at each level while it calls itself, so the value stack is the first to fill.
  m.Func("nest", {"n"}, {If(n == 0, {Return(0)}), Return(1 + (2 + (3 + (4 + Call("nest", n - 1)))))});
  // Its nodes hold a context of the outer call at each level while its argument, a call of itself, is worked out.
  m.Func("inside", {"n"}, {If(n <= 0, {Return(n)}), Return(Call("inside", Call("inside", n - 1)))});
  // A variable that is set only in some calls; a remainder that may be of a division by zero.
  m.Func("unset", {"n"},
         {If(n > 5, {Set("y", 1)}), If(n <= 0 || n > 5, {Return("y"_v)}), Return(Call("unset", n - 1))});
  m.Func("down", {"n", "x"}, {If(n == 0, {Return(1 % x)}), Return(Call("down", n - 1, x) + 1)});
  // It reads the global until it sets a variable of that name.
  m.Func("shadow", {"x"}, {Set("total", "total"_v + x), Return("total"_v)});
  // Those that do more.
  m.Func("noted", {"x"}, {Note(x), Return(x)});
  m.Func("global", {"x"}, {Return(x + "total"_v)});
  m.Func("lambda", {"x"}, {Set("f", Lambda({}, {"y"}, {Return("y"_v)})), Return(x)});
  m.Func("by_ref", {ByRef("x")}, {Return(x)});
  m.Func("counts", {"x"}, {Increment("x"), Return(x)});
  m.Func("loops", {"x"}, {While(x < 3, {Set("x", x + 1)}), Return(x)});
  m.Func("waits", {"x"}, {Sleep(), Return(x)});
  m.Func("text", {"x"}, {Return(x + "!")});
  m.Func("calls_noted", {"x"}, {Return(Call("noted", x) + 1)});
  return m;
}

class Functions : public ScriptTest {
 protected:
  // What main's body notes, beside the functions above.
  std::string Played(const Nodes& body) {
    Module m = Library();
    m.Func("main", body);
    return Played(m);
  }
  // The notes, or the error with the script's call stack, which it ends with "tql : ...;".
  std::string Played(const Module& m) {
    try {
      return Play(m);
    } catch (const std::exception& error) {
      const std::string text = error.what();
      const size_t stack = text.find("tql : ");
      return stack == std::string::npos ? text : text.substr(0, text.find(";\n", stack));
    }
  }
};

TEST_F(Functions, GiveWhatTheyWorkOut) {
  const std::pair<Nodes, std::string> cases[] = {
      {{Note(Call("fib", 15)), Set("k", 10), Note(Call("fib", "k"_v)), Note(Call("fib", "k"_v + 2))}, "610 55 144"},
      {{Note(Call("sign", -2.5)), Note(Call("sign", 0)), Note(Call("sign", 7)), Note(Call("sign", true)),
        Note(Call("sign", false))},
       "-1 0 1 1 1"},
      {{Note(Call("mix", 4, 1)), Note(Call("mix", 1, 2)), Note(Call("mix", -7.5, 3))}, "205 207 -1511"},
      {{Note(Call("even", 10)), Note(Call("odd", 7)), Note(Call("even", 3))}, "True True False"},
      {{Note(Call("logic", true, true)), Note(Call("logic", 1, 0)), Note(Call("logic", 2, 2)),
        Note(Call("logic", 1, 1)), Note(Call("either", 0, 5)), Note(Call("either", 2, 1))},
       "True True True False False True"},
      {{Note(Call("scaled", 3)), Note(Call("scaled", 3, 2)), Note(Call("scaled", Call("scaled", 2), -1))}, "30 6 -20"},
      {{Note(Call("pick", true)), Note(Call("pick", 0)), Note(Call("pick", 2))}, "0 -inf 1.5"},
      {{Call("nothing", 1), Set("y", 4), Call("nothing", "y"_v), Note("y"_v)}, "4"},
      {{Note(Call("deep", 100))}, "100"},
      {{Note(Call("down", 3, 2)), Note(Call("unset", 7))}, "4 1"},
      {{Note(Call("calls_noted", 3)), Note(Call("global", 1)), Note(Call("shadow", 1))}, "3 4 6 6"},
      {{Note(Call("fib", Call("fib", 3) + "x")), Note(Call("sign", Array({})))}, "x 1"},
  };
  for (const auto& [body, notes] : cases) EXPECT_EQ(Played(body), notes);
}

// An error deep in the calls names the calls that lead to it.
TEST_F(Functions, ErrorsDeepInTheCallsNameTheirCalls) {
  const std::pair<Nodes, std::string> cases[] = {
      {{Note(Call("down", 4, 0))}, "Remainder of a division by zero"},
      {{Note(Call("down", 4, "a"))}, "Remainder of a division by zero"},
      {{Note(Call("down", 4, Array({1})))}, "Remainder of a division by zero"},
      {{Note(Call("down", 2, nullptr))}, "Remainder of a division by zero"},
      {{Note(Call("unset", 3))}, "No such variable y"},
      {{Note(Call("deep", 200))}, "A script stack is full"},
  };
  for (const auto& [body, error] : cases) {
    const std::string text = Played(body);
    EXPECT_THAT(text, testing::HasSubstr(error));
    EXPECT_TRUE(StacksAreEmpty()) << error;
  }
  // Each call on the way down is on the stack.
  const std::string text = Played({Note(Call("down", 3, 0))});
  EXPECT_THAT(text, testing::HasSubstr("(main.down) in"));
  EXPECT_EQ(std::ranges::count(text, '>'), 4) << text;
}

// Whichever stack fills first, a call too deep fails with the stack full, and those above it run.
TEST_F(Functions, OverflowWhenAStackIsFull) {
  int fitted = 0;
  for (int depth = 1; depth <= 130; ++depth) {
    if (Played({Note(Call("nest", depth))}) == std::to_string(10 * depth)) fitted = depth;
  }
  EXPECT_GT(fitted, 20);
  EXPECT_LT(fitted, 127);
  int inside = 0;
  for (int depth = 1; depth <= 130; ++depth) {
    if (Played({Note(Call("inside", depth))}) == "0") inside = depth;
  }
  EXPECT_GT(inside, 20);
  EXPECT_LT(inside, 127);
}

// The modules' first run stands in a scope of its own, under no call, so the stack of scopes is the first to fill.
TEST_F(Functions, OverflowInTheModulesFirstRun) {
  for (const auto& [depth, notes] : {std::pair{126, "126"}, {127, "A script stack is full"}, {130, "full"}}) {
    Module m = Library();
    m.Global("depth", Call("deep", depth));
    m.Func("main", {Note("depth"_v)});
    EXPECT_THAT(Played(m), testing::HasSubstr(notes)) << depth;
    EXPECT_TRUE(StacksAreEmpty()) << depth;
  }
}

// Each call is a step of the script's budget: the call that goes past it fails.
TEST_F(Functions, StopAtTheCallThatGoesPastTheBudget) {
  const int64_t budget = std::exchange(tql::Interpreter::steps_without_waiting, 200);
  const engine::ScopeExit restore([&] { tql::Interpreter::steps_without_waiting = budget; });
  // fib(10) makes 177 calls, fib(11) 287.
  EXPECT_EQ(Played({Note(Call("fib", 10))}), "55");
  EXPECT_EQ(Played({Note(Call("fib", 11))}), "FAILURE");
  EXPECT_EQ(Played({Note(Call("fib", 10)), Note(Call("fib", 1))}), "55 1");
  EXPECT_EQ(Played({Note(Call("fib", 10)), Note(Call("fib", 6))}), "55 FAILURE");
  EXPECT_TRUE(StacksAreEmpty());
}

// The functions of a reload are new, though they stand under the same names.
TEST_F(Functions, AreFoundAgainAfterAReload) {
  for (const int result : {1, 2}) {
    Module m;
    m.Func("f", {"x"}, {Return(x + result)});
    m.Func("main", {Note(Call("f", 1))});
    EXPECT_EQ(Play(m), std::to_string(result + 1));
  }
}

}  // namespace
}  // namespace script
