// The arguments of calls of bound functions: literals, variables and expressions of each kind that a binding reads,
// with their defaults, waits, failures and errors, as scripts see them.
#include <gmock/gmock.h>

#include "script/bindings/binder.h"
#include "script/runtime/agents/brain.h"
#include "script/runtime/calls/call_nodes.h"
#include "script/runtime/script_fixture.h"
#include "support/log_capture.h"

namespace script {
namespace {

NAMED_ENUM(Shade, Pale, Dark = 3, Bright);

using mochi::bindings::Arg;
using mochi::bindings::Failure;
using mochi::bindings::GameObject;
using mochi::bindings::Outcome;

// Whether calls built while it lives hand their plain arguments to the function, or give them on the value stack.
class Handed {
 public:
  explicit Handed(bool on) : was_(std::exchange(tql::FuncBindCallNode::hands_arguments, on)) {}
  Handed(const Handed&) = delete;
  ~Handed() { tql::FuncBindCallNode::hands_arguments = was_; }

 private:
  bool was_;
};

struct Case {
  Nodes body;
  std::string notes;
};

class BoundCalls : public ScriptTest {
 protected:
  BoundCalls() {
    mochi::bindings::Binder b(*symbols);
    b.Function("Take", {"f", {"i", 7}, {"b", true}, {"s", Shade::Dark}}, [](float f, int i, bool b, Shade s) {
      return mochi::Format("{0}/{1}/{2}/{3}", f, i, b, engine::EnumName(s));
    });
    b.Function("Text", {"t", {"n", 2}}, [](std::string t, int n) {
      std::string repeated;
      for (int i = 0; i < n; ++i) repeated += t;
      return repeated;
    });
    b.Function("Me", {}, [] { return mochi::Brain::curr_agent(); });
    b.Function("Named", {{"n", 0.5f}, Arg::Agent("o")},
               [](float n, GameObject o) { return mochi::Format("{0}/{1}", o ? o->name() : "none", n); });
    // Waits for that many more ticks, and gives the number of the ticks that it waited.
    b.Function("Ticks", {"n"}, [](int n) {
      auto left = std::make_shared<int>(n);
      return mochi::bindings::OutcomeWith<int>{
          n, mochi::bindings::Poll([left] { return mochi::bindings::DoneIf((*left)-- <= 0); })};
    });
    b.Function("Check", {"n"}, [](float n) -> Outcome {
      if (n < 0) return Failure("{0} is below zero", n);
      return tql::BHS::SUCCESS;
    });
    b.Function("Boom", {"n", {"flag", false}},
               [](float n, bool flag) { mochi::Error::Throw(mochi::Format("boom {0} {1}", n, flag)); });
    b.Function("Where", {"n"}, [](float n) { return std::tuple{engine::Vec3(n, 0, 1), n > 0, n * 2}; });
    b.Function("Sum", {"v"}, [](engine::Vec3 v) { return v.x + v.y + v.z; });
    b.Function("ShadeOf", {"n", Arg::Agent()}, [](int n, GameObject) { return static_cast<Shade>(n); });
    b.Function("Maybe", {"n"}, [](int n) -> std::optional<int> {
      if (n < 0) return std::nullopt;
      return n;
    });
    b.Function("Half", {"n"}, [](float n) {
      if (n < 0) mochi::Error::Throw(mochi::Format("no half of {0}", n));
      return n / 2;
    });
    b.Class("GameObject");
    b.Method("Nth", {"n", {"k", 0.25f}},
             [](GameObject self, int n, float k) { return mochi::Format("{0}/{1}/{2}", self->name(), n, k); });
    b.Method("Longer", {"n"}, [](GameObject self, int n) { return static_cast<int>(self->name().size()) > n; });
    constexpr std::string_view kNames[] = {"GameObject", "Take",  "Text",    "Me",    "Named", "Ticks", "Check",
                                           "Boom",       "Where", "ShadeOf", "Maybe", "Sum",   "Half"};
    b.Define(kNames);
  }

  // The text of the error that stops the script whose main is `body`, beside the functions.
  std::string ErrorOf(Module functions, const Nodes& body) {
    functions.Func("main", body);
    try {
      Play(functions);
    } catch (const std::exception& thrown) {
      return thrown.what();
    }
    return "";
  }
};

// The same calls give the same notes, and below the same errors with the same call stacks, whether their plain
// arguments are handed to the function or go through the value stack.
TEST_F(BoundCalls, PlainArgumentsOfEachKindReadAsTheyAreGivenOrLeftToTheirDefaults) {
  const Node x = "x"_v;
  const Node n = "n"_v;
  const Nodes set = {Set("x", 2.5), Set("n", 3), Set("yes", true), Set("t", "ab"), Set("a", Array({1, 2}))};
  const auto with = [&](Nodes body) {
    Nodes all = set;
    all.insert(all.end(), body.begin(), body.end());
    return all;
  };
  Module functions;
  functions.Func("half", {"v"}, {Note(Call("Take", "v"_v / 2, "v"_v))});
  const Case cases[] = {
      // Literals, variables and expressions, each parameter given or left to its default.
      {with({Note(Call("Take", 1.5)), Note(Call("Take", x)), Note(Call("Take", x * 2 + 1, n))}),
       "1.5/7/True/Dark 2.5/7/True/Dark 6/3/True/Dark"},
      {with({Note(Call("Take", 1, -2.75, false, static_cast<int>(Shade::Bright))),
             Note(Call("Take", 0, n + 0.5, "yes"_v, n)), Note(Call("Take", x, Default(), n > 2)),
             Note(Call("Take", 1, Default(), Default(), 0))}),
       "1/-2/False/Bright 0/3/True/Dark 2.5/7/True/Dark 1/7/True/Pale"},
      // A boolean is only true as 1, and a number past an int's range saturates.
      {with({Note(Call("Take", 1, 1e12, 2)), Note(Call("Take", 1, n, x - 1.5)), Note(Call("Take", "a"_v[1]))}),
       "1/2147483647/False/Dark 1/3/True/Dark 2/7/True/Dark"},
      // Texts and objects, beside numbers.
      {with({Note(Call("Text", "t"_v)), Note(Call("Text", "t"_v + "c", n - 2)), Note(Call("Text", "z", 0))}),
       "abab abc "},
      {with({Note(Call("Named")), Note(Call("Named", x)), Note(Call("Named", n, Call("Me"))), Set("me", Call("Me")),
             Note(Call("Named", 1, "me"_v)), Note("me"_v.Call("GameObject.Nth", n)),
             Note("me"_v.Call("GameObject.Nth", n * 2, x))}),
       "agent/0.5 agent/2.5 agent/3 agent/1 agent/3/0.25 agent/6/2.5"},
      // Arguments of arguments, calls among them, and a function's own parameter.
      {with({Note(Call("Take", Call("Take", x) == "2.5/7/True/Dark", n)), Call("half", x), Call("half", 3)}),
       "1/3/True/Dark 1.25/2/True/Dark 1.5/3/True/Dark"},
      // A call through a function value.
      {with({Note(Invoke(FunctionNamed("Take"), x, n, false, 4))}), "2.5/3/False/Bright"},
      // Waits, and the arguments of the next pass.
      {with({Set("i", 1), While("i"_v < 3, {Note(Call("Ticks", "i"_v)), Set("i", "i"_v + 1)}), Note("end")}),
       "| 1 | | 2 end"},
      // A failure, which the script goes on from.
      {with({Try({Call("Check", x), Note("pass"), Call("Check", -x), Note("no")}), Call("Check", 0), Note("on")}),
       "pass on"},
      // Calls of bound functions among the arguments, which give a number, a boolean, an enum or a vector, beside plain
      // ones, in their order, and methods of plain objects.
      {with({Set("me", Call("Me")),
             Note(Call("Take", Call("Half", x), Call("Maybe", n), "me"_v.Call("GameObject.Longer", n),
                       Call("ShadeOf", n + 1))),
             Note(Call("Take", x * 2, Call("Maybe", Call("Maybe", n)))),
             Note(Call("Take", "me"_v.Call("GameObject.Longer", 9), "me"_v.Call("GameObject.Longer", x)))}),
       "1.25/3/True/Bright 5/3/True/Dark 0/1/True/Dark"},
      // A call among them that fails fails the call, before the arguments after it are worked out.
      {with({If(false, {Set("later", 1)}),
             Try({Note(Call("Take", Call("Maybe", n), Call("Maybe", -1), "later"_v)), Note("no")}), Note("on")}),
       "on"},
  };
  for (const bool handed : {true, false}) {
    const Handed way(handed);
    for (const auto& [body, notes] : cases) {
      const test::LogCapture log;
      Module m = functions;
      m.Func("main", body);
      EXPECT_EQ(Play(m), notes) << notes << (handed ? "" : ", on the stack");
      if (notes == "pass on") EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr("-2.5 is below zero")));
    }
  }
}

// Results that variables take are written into them, and the rest go through the stack, with the same notes either
// way: numbers, booleans, enums and vectors, into variables new and old, holding texts or numbers, in a function's
// frame from call to call, and from calls that fail or wait.
TEST_F(BoundCalls, ResultsThatVariablesTakeReachThemAsTheyWouldThroughTheStack) {
  Module functions;
  functions.Func("pick", {"n"}, {SetEach({"p", "ok", "twice"}, Call("Where", "n"_v)), Return("twice"_v + 1)});
  const Case cases[] = {
      {{SetEach({"p", "ok", "twice"}, Call("Where", 1.5)), Note(Call("Sum", "p"_v)), Note("ok"_v), Note("twice"_v),
        SetEach({"p", "ok", "twice"}, Call("Where", -1)), Note(Call("Sum", "p"_v)), Note("ok"_v), Note("twice"_v)},
       "2.5 True 3 0 False -2"},
      // Old values that hold a text, an array or another's value take them in place.
      {{Set("p", "far"), Set("ok", Array({1})), Set("k", "ok"_v), SetEach({"p", "ok", "twice"}, Call("Where", 2)),
        Note(Call("Sum", "p"_v)), Note("ok"_v), Note("twice"_v), Note("k"_v[0])},
       "3 True 4 1"},
      {{Set("s", "pale"), Set("s", Call("ShadeOf", 3)), Note("s"_v == 3), Set("t", Call("Take", "s"_v)), Note("t"_v)},
       "True 3/7/True/Dark"},
      // A call that fails leaves the variable, and one that waits sets it as it ends.
      {{Set("m", 5), Try({Set("m", Call("Maybe", -1))}), Note("m"_v), Set("m", Call("Maybe", 4)), Note("m"_v),
        Set("w", Call("Ticks", 2)), Note("w"_v)},
       "5 4 | | 2"},
      {{Note(Call("pick", 1)), Note(Call("pick", 2.5)), Note(Call("pick", -1))}, "3 6 -1"},
  };
  for (const bool handed : {true, false}) {
    const Handed way(handed);
    for (const auto& [body, notes] : cases) {
      Module m = functions;
      m.Func("main", body);
      EXPECT_EQ(Play(m), notes) << notes << (handed ? "" : ", on the stack");
      EXPECT_TRUE(StacksAreEmpty()) << notes;
    }
  }
}

// Plain results that variables take make no value, however often the calls run.
TEST_F(BoundCalls, PlainResultsThatVariablesTakeMakeNoValues) {
  const auto values_made_by = [&](int passes) {
    Module m;
    m.Func("main", {Set("i", 0),
                    While("i"_v < passes, {SetEach({"p", "ok", "twice"}, Call("Where", "i"_v)),
                                           Set("s", Call("ShadeOf", 1)), Set("i", "i"_v + 1)}),
                    Note("twice"_v + "s"_v)});
    const int32_t before = tql::DynVal::pool_hit + tql::DynVal::pool_miss;
    EXPECT_EQ(Play(m), std::to_string(2 * passes - 1));
    return tql::DynVal::pool_hit + tql::DynVal::pool_miss - before;
  };
  EXPECT_EQ(values_made_by(30), values_made_by(3));
  const Handed way(false);
  EXPECT_GT(values_made_by(30), values_made_by(3));
}

// So do the results of bound calls that are arguments of others, and the objects of methods, as the cat's checks of
// its spot take them.
TEST_F(BoundCalls, ResultsOfCallsThatAreArgumentsMakeNoValues) {
  const auto values_made_by = [&](int passes) {
    Module m;
    m.Func("main", {Set("me", Call("Me")), Set("i", 0), Set("s", 0),
                    While("i"_v < passes,
                          {Call("Check", Call("Half", "i"_v)), Call("Check", "me"_v.Call("GameObject.Longer", 2)),
                           Set("s", Call("Half", Call("Maybe", "i"_v))), Set("i", "i"_v + 1)}),
                    Note("s"_v)});
    const int32_t before = tql::DynVal::pool_hit + tql::DynVal::pool_miss;
    EXPECT_EQ(Play(m), passes == 30 ? "14.5" : "1");
    EXPECT_TRUE(StacksAreEmpty());
    return tql::DynVal::pool_hit + tql::DynVal::pool_miss - before;
  };
  EXPECT_EQ(values_made_by(30), values_made_by(3));
  const Handed way(false);
  EXPECT_GT(values_made_by(30), values_made_by(3));
}

// A recursion that holds values at each level, and at its end calls a bound function with a call among its arguments
// and a result that a variable takes, runs out of room on the value stack at the same depth whether the calls hand
// their arguments or not.
TEST_F(BoundCalls, ARecursionRunsOutOfRoomAtTheSameDepthEitherWay) {
  const Node n = "n"_v;
  Module functions;
  functions.Func("down", {"n"},
                 {If(n == 0, {Set("t", Call("Take", n, 2, true, Call("ShadeOf", n))), Return(0)}),
                  Return(n + (n + (n + Call("down", n - 1))))});
  const int handed = DeepestDown(functions);
  EXPECT_GT(handed, 30);
  const Handed way(false);
  EXPECT_EQ(DeepestDown(functions), handed);
}

// The script's call stack in the error's text, without the native trace: the calls that had begun, innermost first.
std::string ScriptStackOf(const std::string& error) {
  const size_t stack = error.find("tql : ");
  return stack == std::string::npos ? error : error.substr(stack, error.find(";\n", stack) - stack);
}

// An argument that fails does so before its call begins; reading and running the function, within it.
TEST_F(BoundCalls, AnArgumentThatFailsOrAFunctionThatThrowsStopsTheScriptWithItsCallStack) {
  Module functions;
  functions.Global("g", 4);
  functions.Func("inner", {"v"}, {Note("in"), Call("Boom", "v"_v * 2, "v"_v > 1)});
  functions.Func("outer", {"v"}, {Call("inner", "v"_v + 1)});
  struct Error {
    Nodes body;
    const char* message;
    int calls;  // On the script's call stack.
    const char* notes;
  };
  const Error errors[] = {
      {{Note(0), If(false, {Set("later", 1)}), Call("Take", 1, "later"_v)}, "No such variable later", 0, "0 NONE"},
      {{Note(0), Set("a", Array({1, 2})), Call("Take", 1, "a"_v[5])}, "Index 5 is out of range", 0, "0 NONE"},
      {{Note(0), Call("Boom", "g"_v)}, "boom 4 False", 1, "0 NONE"},
      {{Note(0), Call("outer", "g"_v)}, "boom 10 True", 3, "0 in NONE"},
      {{Note(0), Call("Ticks", 1), Call("Boom", "g"_v + 0.5, true)}, "boom 4.5 True", 1, "0 | RUNNING"},
      {{Note(0), If(false, {Set("later", 1)}), Call("Take", "g"_v, Call("Half", -"g"_v), "later"_v)},
       "no half of -4",
       1,
       "0 NONE"},
      {{Note(0), If(false, {Set("later", 1)}), Call("Take", "later"_v, Call("Half", -"g"_v))},
       "No such variable later",
       0,
       "0 NONE"},
      {{Note(0), If(false, {Set("nobody", Call("Me"))}), Note("nobody"_v.Call("GameObject.Longer", 1))},
       "No such variable nobody",
       0,
       "0 NONE"},
  };
  for (const auto& [body, message, calls, notes] : errors) {
    std::string stacks[2];
    for (const bool handed : {true, false}) {
      const Handed way(handed);
      const std::string error = ErrorOf(functions, body);
      EXPECT_THAT(error, testing::StartsWith(message));
      stacks[handed] = ScriptStackOf(error);
      EXPECT_EQ(std::ranges::count(stacks[handed], '>'), calls) << stacks[handed];
      if (calls == 3) EXPECT_THAT(stacks[handed], testing::ContainsRegex(R"(\(main.inner\).*\(main.outer\))"));
      EXPECT_TRUE(StacksAreEmpty()) << message;
      EXPECT_EQ(TakeNotes(), notes) << message;
    }
    EXPECT_EQ(stacks[0], stacks[1]);
  }
}

// Every error names the place where it arose: the line of the innermost call that it came out of, from that call's
// arguments or its function, in the function that makes the call; the script's own function has no name of its own.
TEST_F(BoundCalls, AnErrorNamesThePlaceWhereItArose) {
  struct Error {
    Nodes body;
    int line;  // Of the call that the error came out of.
    const char* function;
  };
  Module functions;
  functions.Global("g", 4);
  functions.Func("identity", {"v"}, {Return("v"_v)});
  functions.Func("inner", {"v"}, {Note("in"), Call("Boom", "v"_v * 2)});
  const int inner = __LINE__ - 1;
  functions.Func("element", {"v"}, {Set("w", "v"_v[3]), Note("w"_v)});
  // Each case on one line, which is the line of its calls.
  const Error errors[] = {
      {{Note(0), If(false, {Set("later", 1)}), Call("Take", 1, "later"_v)}, __LINE__, ""},
      {{Note(0), Call("Boom", "g"_v)}, __LINE__, ""},
      {{Set("a", Array({1})), Note(Call("Take", Call("Text", "x", "a"_v[3])))}, __LINE__, ""},
      {{Call("inner", 1)}, inner, "main.inner"},
      {{Set("a", Array({1})), Note(Call("identity", "a"_v[2]))}, __LINE__, ""},
      {{Set("a", Array({1})), Call("element", "a"_v)}, __LINE__, ""},
      {{Note(Call("Take", Call("Half", -1)))}, __LINE__, ""},
      {{Set("a", Array({1})), Note(Call("Take", Call("Half", "a"_v[4])))}, __LINE__, ""},
  };
  for (const auto& [body, line, function] : errors) {
    std::string places[2];
    for (const bool handed : {true, false}) {
      const Handed way(handed);
      const std::string error = ErrorOf(functions, body);
      const std::string stack = ScriptStackOf(error);
      const size_t place = stack.find("; at ");
      ASSERT_NE(place, std::string::npos) << error;
      places[handed] = stack.substr(place);
      const std::string expected = mochi::Format("({0}) in {1}(main)@{2}", function, mochi::Hash::CRC28("main"), line);
      EXPECT_THAT(places[handed], testing::EndsWith(expected)) << error;
    }
    EXPECT_EQ(places[0], places[1]);
  }
}

}  // namespace
}  // namespace script
