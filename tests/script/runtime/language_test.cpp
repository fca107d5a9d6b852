#include "script/runtime/calls/call_nodes.h"
#include "script/runtime/calls/func_ctx.h"
#include "script/runtime/calls/func_nodes.h"
#include "script/runtime/values/dyn_val_list.h"
#include "script_fixture.h"
#include "support/log_capture.h"

namespace script {
namespace {

struct Case {
  Nodes body;
  std::string notes;
};

class Language : public ScriptTest {
 protected:
  // Plays each case's body as "main.main", beside these functions.
  void PlayEach(const Module& functions, const std::vector<Case>& cases) {
    for (const auto& [body, notes] : cases) {
      Module m = functions;
      m.Func("main", body);
      EXPECT_EQ(Play(m), notes) << notes;
    }
  }
};

const Node kFail = Call("fail");
const Node kSuspend = Call("suspend");

std::vector<std::pair<Node, std::string>> OperatorCases() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return {
      {Node(2) + 3 * Node(4) - 1, "13"},
      {Node("ab") + "cd", "abcd"},
      {Node("ab") + 5, "ab"},
      {Node(1) / 0, "inf"},
      {Node(-7) % 3, "-1"},
      {Node(7.9) % 3.2, "1"},
      {Node(INT32_MIN) % -1, "0"},
      {Node(1e10) % 7, "1"},
      {Node(-2147483648.5) % 7, "-2"},
      {Node(nan) % 5, "0"},
      {(Node(5) | 2) - (Node(6) & 3), "5"},
      {Node(1) == true, "False"},
      {Node(nullptr) == nullptr, "True"},
      {Node("a") != "b" && Node(2) >= 2 && Node(1) < 2, "True"},
      {!Node(2), "True"},
      {ToInt(-3.7), "-3"},
      {ToInt(nan), "0"},
      {ToInt(1e30), "2147483647"},
      {ToInt(-2147483648.9), "-2147483648"},
      {ToText(2.5) + ToText(Node(0.1) + 0.2) + ToText("x"), "2.50.3x"},
      // Numbers beyond a whole number's digits, and those that are none.
      {ToText(1e20) + " " + ToText(-1e15) + " " + ToText(Node(1) / 0) + " " + ToText(Node(-1) / 0),
       "1e+20 -1e+15 inf -inf"},
      {ToText(Node(0) / 0) + " " + ToText(-(Node(0) / 0)), "nan nan"},
      {Node(false) && Eval({Note("reached")}), "False"},
      {Node(true) || Eval({Note("reached")}), "True"},
      {Node(false) || Eval({kFail}), "False"},
  };
}

TEST_F(Language, Operators) {
  for (const auto& [expression, text] : OperatorCases()) EXPECT_EQ(Play({Note(expression)}), text);
}

// The same expression with each literal given by a call, which its node cannot work out by itself.
Node ThroughCalls(Node expression) {
  if (expression.kind == Node::Kind::Literal) return Call("same", expression);
  for (Node& part : expression.children) part = ThroughCalls(part);
  return expression;
}

// An expression of literals, variables and operators alone is worked out by one node, and one with calls in it by a
// node for each part: both give the same.
TEST_F(Language, OperatorsGiveTheSameAcrossCalls) {
  Module m;
  m.Func("same", {"x"}, {Return("x"_v)});
  auto cases = OperatorCases();
  // The second operand would fail, were it worked out.
  cases.push_back({Node(true) || Node(1) % 0 == 1, "True"});
  cases.push_back({Node(false) && Node(1) % 0 == 1, "False"});
  cases.push_back({Node(true) && Node(0) == 0 && !(Node(1) < 0 || Node(2) <= 1), "True"});
  for (const auto& [expression, text] : cases) {
    m.Func("main", {Note(ThroughCalls(expression))});
    EXPECT_EQ(Play(m), text);
    m.functions.pop_back();
  }
  m.Func("twice", {ByRef("v"), "n"}, {Set("v", "n"_v * 2), Set("n", "v"_v), Set("v", "v"_v)});
  m.Func("main",
         {Set("x", 1), Set("y", Array({"x"_v})), Call("twice", "x"_v, 4), Set("y", "x"_v), Note("x"_v + "y"_v)});
  EXPECT_EQ(Play(m), "16");
}

TEST_F(Language, Blocks) {
  const Node count = Increment("n");
  const Case cases[] = {
      {{Note(1), Call("yield"), Note(2)}, "1 | 2"},
      {{Note(1), kFail, Note(2)}, "1 FAILURE"},
      {{Try({kFail, Note(1)}), Not(kFail), Call("check", 2), Note(2), Call("check", 0)}, "2 FAILURE"},
      {{Prio({kFail, Seq({Sleep(), kFail}), Defer({Note("d")}), Note(1), Note(2)})}, "| 1 d"},
      {{Prio({}), ParalAll({}), Note(1), Prio({kFail, kFail})}, "1 FAILURE"},
      {{Paral({Seq({Call("NoteTemp", "a"), kSuspend}), Defer({Note("d")}), Sleep()}), Note(1)}, "+a | -a d 1"},
      {{ParalAll({Note(1), Seq({Sleep(2), Note(2)})}), ParalAll({kSuspend, kFail})}, "1 | | 2 FAILURE"},
      {{If(2, {Note(1)}).ElseIf(Call("Slowly", 1, 1), {Note(2)}).Else({Note(3)})}, "| 2"},
      {{If(false, {Note(1)}), If(false, {Note(2)}).Else({Note(3)})}, "3"},
      {{Set("n", 0), While("n"_v < 9, {count, If("n"_v == 3, {Break()}), Note("n"_v)})}, "1 2"},
      {{Set("n", 0), Forever({count, If("n"_v == 3, {Break()}), Call("NoteTemp", "t"), kFail})}, "+t -t | +t -t |"},
      {{Set("n", 0), UntilSuccess({count, Call("check", "n"_v == 3)}), Note("n"_v)}, "| | 3"},
      {{Set("n", 0), UntilFailure({Call("NoteTemp", "t"), count, Call("check", "n"_v < 3)})}, "+t | +t -t | +t -t"},
      {{Defer({Note(1)}), Group({Call("NoteTemp", "g")}), Seq({Call("NoteTemp", "s")}), Defer({Note(2)})},
       "+g +s -s 2 -g 1"},
  };
  for (const auto& [body, notes] : cases) EXPECT_EQ(Play(body), notes);
}

// A budget of 1000 steps without waiting while it lives, and the log lines of what runs meanwhile.
class SmallBudget {
 public:
  SmallBudget() : was_(std::exchange(tql::Interpreter::steps_without_waiting, 1000)) {}
  SmallBudget(const SmallBudget&) = delete;
  ~SmallBudget() { tql::Interpreter::steps_without_waiting = was_; }

  const test::LogCapture log;

 private:
  int64_t was_;
};

// A loop whose body sets variables, with another statement in its body or without.
TEST_F(Language, LoopsOfAssignments) {
  const Node i = "i"_v;
  const Case cases[] = {
      {{Set("s", 0), Set("i", 0), While(i < 5, {Set("s", "s"_v + i), Set("i", i + 1)}), Note("s"_v)}, "10"},
      // A variable that the first pass makes; one that is set to a text, or set twice in a pass.
      {{Set("i", 0), While(i < 3, {Set("t", i * 2), Set("i", i + 1)}), Note("t"_v)}, "4"},
      {{Set("s", ""), Set("i", 0), While(i < 3, {Set("s", "s"_v + "ab"), Set("i", i + 1), Set("i", i)}), Note("s"_v)},
       "ababab"},
      // The condition a lone variable, which the body sets to a comparison.
      {{Set("b", true), Set("n", 0), While("b"_v, {Set("n", "n"_v + 1), Set("b", "n"_v < 3)}), Note("n"_v)}, "3"},
      // A global is read until the function has a variable of that name, which the global never sees.
      {{Set("i", 0), While(i < 3, {Set("total", "total"_v + i), Set("i", i + 1)}), Note("total"_v), Call("shadow")},
       "8 5"},
      // A parameter by reference is the caller's variable.
      {{Set("x", 1), Call("add", "x"_v, 3), Note("x"_v)}, "4"},
      // Called again, a loop finds the variables of that call, also when the one before had one more or one fewer.
      {{Call("sums", true, 3), Call("sums", false, 3), Call("sums", true, 2), Call("sums", false, 1)}, "103 8 101 5"},
      // Or when the one before set the same variables in another order, and so in other slots.
      {{Call("order", true), Call("order", false), Call("order", true)}, "-1 2 -10 11 -1 2"},
  };
  for (const bool ticked : {false, true}) {
    const auto loop = [ticked](Node test, Nodes body) {
      if (ticked) body.push_back(Call("nop"));
      return While(std::move(test), std::move(body));
    };
    for (const auto& [body, notes] : cases) {
      Module m;
      m.Global("total", 5);
      m.Func("shadow", {Note("total"_v)});
      m.Func("add", {ByRef("v"), "n"}, {Set("i", 0), loop(i < "n"_v, {Set("v", "v"_v + 1), Set("i", i + 1)})});
      m.Func("sums", {"more", "n"},
             {Set("i", 0), If("more"_v, {Set("total", 100)}),
              loop(i < "n"_v, {Set("total", "total"_v + i), Set("i", i + 1)}), Note("total"_v)});
      m.Func("order", {"first"},
             {Set("i", 0), If("first"_v, {Set("a", 1), Set("b", 2)}).Else({Set("b", 20), Set("a", 10)}),
              Note("a"_v - "b"_v), loop(i < 1, {Set("a", "a"_v + 1), Set("i", i + 1)}), Note("a"_v)});
      Nodes looped = body;
      for (Node& statement : looped) {
        if (statement.kind != Node::Kind::Block) continue;
        statement = loop(statement.children[0], statement.children[1].children);
      }
      m.Func("main", looped);
      EXPECT_EQ(Play(m), notes) << (ticked ? "with a ticked statement" : "");
    }
  }
}

// A loop whose body has other statements than assignments sees the variables that those move, waits where they wait,
// and leaves where they break, fail or err.
TEST_F(Language, LoopsWithOtherStatements) {
  const Node i = "i"_v;
  const Node s = "s"_v;
  const Case cases[] = {
      // The condition's variable, changed by a call through a parameter by reference, and by a call's result.
      {{Set("i", 0), While(i < 3, {Call("bump", i), Note(i)})}, "1 2 3"},
      {{Set("i", 0), Set("s", 0), While(i < 3, {Set("s", s + i), Set("i", Call("next", i))}), Note(s)}, "3"},
      // A variable that a call's result makes in the first pass, and one that the body makes a text.
      {{Set("i", 0), While(i < 2, {Set("r", Call("next", i)), Set("i", "r"_v)}), Note("r"_v)}, "2"},
      {{Set("i", 0), Set("s", 0), While(i < 2, {Set("s", s + "x"), Note(s), Set("i", i + 1)}), Note(s + i)}, "x xx xx"},
      {{Set("i", 0), Set("s", 1), While(i < 2, {Set("s", Call("text", s)), Set("i", i + 1), Set("s", s + i)}), Note(s)},
       "<<1"},
      // Nested loops, the inner one begun in each pass of the outer.
      {{Set("i", 0), Set("s", 0),
        While(i < 4, {Set("j", 0), While("j"_v < i, {Set("s", s + "j"_v), Set("j", "j"_v + 1)}), Set("i", i + 1)}),
        Note(s)},
       "4"},
      // A pass that waits goes on in the next tick, after the condition, and one that breaks, fails or returns ends the
      // loop there.
      {{Set("i", 0), While(i < 3, {Set("i", i + 1), Sleep(), Note(i)}), Note("end")}, "| 1 | 2 | end"},
      {{Set("i", 0), While(i < 9, {Set("i", i + 1), If(i == 3, {Break()}), Note(i)}), Note(i)}, "1 2 3"},
      {{Set("i", 0), While(i < 9, {Set("i", i + 1), Call("check", i < 3), Note(i)}), Note("not")}, "1 2 FAILURE"},
      {{Set("i", 0), Try({While(i < 9, {Set("i", i + 1), Call("check", i < 2)})}), Note(i)}, "2"},
      {{Call("first_over", 2), Note(Call("first_over", 4))}, "5"},
      {{Set("i", 0), While(i < 3, {Call("NoteTemp", ToText(i)), Set("i", i + 1)})}, "+0 -0 +1 -1 +2 -2"},
  };
  for (const auto& [body, notes] : cases) {
    Module m;
    m.Func("bump", {ByRef("v")}, {Set("v", "v"_v + 1)});
    m.Func("next", {"n"}, {Return("n"_v + 1)});
    m.Func("text", {"v"}, {Return("<" + ToText("v"_v))});
    m.Func("first_over", {"n"}, {Set("i", 0), While(true, {Set("i", "i"_v + 1), If("i"_v > "n"_v, {Return("i"_v)})})});
    m.Func("main", body);
    EXPECT_EQ(Play(m), notes);
  }
  // An error in the middle of a pass, in a ticked statement or in an assignment.
  const Case errors[] = {
      {{Set("i", 0), Set("a", Array({0, 1})), While(i < 3, {Note("a"_v[i]), Set("i", i + 1)})}, "out of range"},
      {{Set("i", 0), While(i < 3, {Note(i), Set("q", 1 % (Node(1) - i)), Set("i", i + 1)})}, "division by zero"},
  };
  for (const auto& [body, text] : errors) {
    EXPECT_THAT([&] { Play(body); }, ThrowsText(text));
    EXPECT_TRUE(StacksAreEmpty()) << text;
    EXPECT_EQ(TakeNotes(), "0 1 NONE");
  }
}

// A function with loops gives its results and changes the caller's variables; a loop past the script's budget of steps
// fails, after which the script goes on; an error names the calls that lead to it.
TEST_F(Language, FunctionsWithLoops) {
  const SmallBudget budget;
  const test::LogCapture& log = budget.log;
  const Node i = "i"_v;
  const Node n = "n"_v;
  Module functions;
  functions.Global("total", 5);
  functions.Func("sum", {"n"},
                 {Set("s", 0), Set("i", 0), While(i < n, {Set("s", "s"_v + i), Set("i", i + 1)}), Return("s"_v)});
  functions.Func("add", {ByRef("v"), "n"}, {Set("i", 0), While(i < n, {Set("v", "v"_v + 1), Set("i", i + 1)})});
  functions.Func("grow", {"n"}, {Set("i", 0), While(i < n, {Increment("total"), Set("i", i + 1)}), Return("total"_v)});
  functions.Func("texts", {"n"},
                 {Set("s", ""), Set("i", 0), While(i < n, {Set("s", "s"_v + "ab"), Set("i", i + 1)}), Return("s"_v)});
  functions.Func("two", {"n"},
                 {Set("i", 0), While(i < n, {Set("i", i + 1)}), Set("j", i),
                  While("j"_v < n * 2, {Set("j", "j"_v + 1)}), Return(i + "j"_v)});
  functions.Func("spin", {Set("i", 0), While(true, {Set("i", i + 1)}), Return(i)});
  functions.Func(
      "at", {"a", "n"},
      {Set("s", 0), Set("i", 0), While(i < n, {Set("s", "s"_v + "a"_v[i]), Set("i", i + 1)}), Return("s"_v)});
  const Case cases[] = {
      // Called again and again, and as either operand.
      {{Set("t", 0), Set("j", 0), While("j"_v < 3, {Set("t", "t"_v + Call("sum", "j"_v + 2)), Set("j", "j"_v + 1)}),
        Note("t"_v)},
       "10"},
      {{Set("t", Call("sum", 0) + Call("sum", 5)), Set("t", Call("sum", 4) * 10 + "t"_v), Note("t"_v),
        Note(Call("sum", 1))},
       "70 0"},
      // A parameter by reference, a global, a text, and two loops one after the other.
      {{Set("x", 1), Call("add", "x"_v, 3), Call("add", "x"_v, 0), Note("x"_v)}, "4"},
      {{Note(Call("grow", 2)), Note(Call("grow", 1) + "total"_v)}, "7 16"},
      {{Note(Call("texts", 2)), Set("u", Call("texts", 1)), Note("u"_v + Call("texts", 0))}, "abab ab"},
      {{Note(Call("two", 2)), Note(Call("two", 0)), Note(Call("two", 1))}, "6 0 3"},
      // Past the budget the call fails, and so does every call of a script function until the script waits.
      {{Try({Call("spin")}), Note("on"), Try({Note(Call("sum", 2))}), Sleep(), Note(Call("sum", 3))}, "on | 3"},
      {{Set("t", 0), Try({Set("t", "t"_v + Call("spin"))}), Sleep(), Note("t"_v + Call("sum", 3))}, "| 3"},
  };
  for (const auto& [body, notes] : cases) {
    Module m = functions;
    m.Func("main", body);
    EXPECT_EQ(Play(m), notes) << notes;
  }
  ASSERT_THAT(log.errors, testing::SizeIs(2));
  EXPECT_THAT(log.errors.back(), testing::HasSubstr("went 1000 steps without waiting, and was stopped in main.spin"));
  Module m = functions;
  m.Func("main", {Note(Call("at", Array({1, 2}), 2)), Note(Call("at", Array({1, 2}), 3))});
  EXPECT_THAT([&] { Play(m); }, ThrowsText("Index 2 is out of range"));
  EXPECT_TRUE(StacksAreEmpty());
  EXPECT_EQ(TakeNotes(), "3 NONE");
}

// Loops that choose with ifs, and functions made of such ifs and loops: they return from a loop or from a loop inside
// it, break, fall through an if without else or down a chain of else-ifs, make a variable in a branch, go past the
// script's budget of steps in a branch, or wait in one.
TEST_F(Language, LoopsAndIfs) {
  const SmallBudget budget;
  const test::LogCapture& log = budget.log;
  const Node i = "i"_v;
  const Node j = "j"_v;
  const Node n = "n"_v;
  Module functions;
  functions.Func("find", {"n", "k"},
                 {Set("i", 0), While(i < n, {If(i == "k"_v, {Return(i)}), Set("i", i + 1)}), Return(-1)});
  functions.Func("upto", {"n"}, {Set("i", 0), While(i < 9, {If(i == n, {Break()}), Set("i", i + 1)}), Return(i)});
  functions.Func("pair", {"n"},
                 {Set("i", 0),
                  While(i < n, {Set("j", 0), While(j < n, {If(i * j == 6, {Return(i * 10 + j)}), Set("j", j + 1)}),
                                Set("i", i + 1)}),
                  Return(-1)});
  functions.Func("evens", {"n"},
                 {Set("s", 0), Set("i", 0), While(i < n, {If(i % 2 == 0, {Set("s", "s"_v + i)}), Set("i", i + 1)}),
                  Return("s"_v)});
  functions.Func("chain", {Set("a", 0), Set("b", 0), Set("c", 0), Set("d", 0), Set("i", 0),
                           While(i < 5, {If(i == 0, {Set("a", "a"_v + 1)})
                                             .ElseIf(i == 1, {Set("b", "b"_v + 1)})
                                             .ElseIf(i < 4, {Set("c", "c"_v + i)})
                                             .Else({Set("d", 1)}),
                                         Set("i", i + 1)}),
                           Return("a"_v * 1000 + "b"_v * 100 + "c"_v * 10 + "d"_v)});
  functions.Func("inner_break",
                 {Set("i", 0), While(true, {Set("i", i + 1), If(i > 2, {If(i == 5, {Break()})})}), Return(i)});
  functions.Func("made", {Set("i", 0), While(i < 3, {If(i == 1, {Set("m", i * 5)}), Set("i", i + 1)}), Return("m"_v)});
  functions.Func(
      "text", {"k"},
      {Set("s", ""), Set("i", 0),
       While(i < 5, {Set("s", "s"_v + "x"), If(i == "k"_v, {Return("s"_v)}), Set("i", i + 1)}), Return("none")});
  functions.Func("sign", {"x"}, {If("x"_v < 0, {Return(-1)}).ElseIf("x"_v == 0, {Return(0)}), Return(1)});
  functions.Func(
      "looped_if", {"n"},
      {Set("t", 0), If(n > 0, {Set("i", 0), While(i < n, {If(i == 2, {Return(100)}), Set("i", i + 1)}), Set("t", i)}),
       Return("t"_v)});
  // Ifs of two leaves that leave the loop: one whose leaves may be no numbers, and one that never holds.
  functions.Func("seek", {"k"},
                 {Set("i", 0), While(i < 4, {If(i == "k"_v, {Return(i)}), Set("i", i + 1)}), Return(-1)});
  functions.Func("climb", {Set("i", 0), While(i >= 0, {If(i == -1, {Break()}), Set("i", i + 1)}), Return(i)});
  functions.Func("spin", {Set("i", 0), While(true, {If(i >= 0, {Set("i", i + 1)})}), Return(i)});
  functions.Func("waits", {Set("i", 0), While(i < 3, {If(i == 1, {Sleep()}), Set("i", i + 1)}), Return(i)});
  const Case cases[] = {
      {{Note(Call("find", 10, 3)), Note(Call("find", 10, 12)), Note(Call("find", 10, 0)), Note(Call("find", 0, 0))},
       "3 -1 0 -1"},
      {{Set("t", 0), Set("j", 0), While(j < 20, {Set("t", "t"_v + Call("find", 10, j % 8)), Set("j", j + 1)}),
        Note("t"_v)},
       "62"},
      {{Note(Call("upto", 4)), Note(Call("upto", 0)), Note(Call("upto", 20))}, "4 0 9"},
      {{Note(Call("pair", 5)), Note(Call("pair", 2)), Note(Call("pair", 5))}, "23 -1 23"},
      {{Note(Call("evens", 6)), Note(Call("evens", 0)), Note(Call("chain")), Note(Call("chain"))}, "6 0 1151 1151"},
      {{Note(Call("inner_break")), Note(Call("made")), Note(Call("text", 2)), Note(Call("text", 9))}, "5 5 xxx none"},
      {{Note(Call("sign", -3)), Note(Call("sign", 0)), Note(Call("sign", 2)), Note(Call("looped_if", 5)),
        Note(Call("looped_if", 2)), Note(Call("looped_if", 0))},
       "-1 0 1 100 2 0"},
      // In main, whose loop's if returns from the script.
      {{Set("i", 0), While(i < 5, {If(i == 2, {Note("out"), Return()}), Set("i", i + 1)}), Note("not")}, "out"},
      {{Note(Call("seek", "a")), Note(Call("seek", 2)), Note(Call("seek", "a")), Note(Call("seek", 0))}, "-1 2 -1 0"},
      {{Try({Call("climb")}), Note("on"), Sleep(), Note(Call("seek", 3))}, "on | 3"},
      {{Try({Call("spin")}), Note("on"), Sleep(), Note(Call("find", 4, 1))}, "on | 1"},
      {{Note(Call("waits")), Note(Call("find", 3, 2))}, "| 3 2"},
  };
  for (const auto& [body, notes] : cases) {
    Module m = functions;
    m.Func("main", body);
    for (int run = 0; run < 2; ++run) EXPECT_EQ(Play(m), notes) << notes;
  }
  ASSERT_FALSE(log.errors.empty());
  EXPECT_THAT(log.errors.back(), testing::HasSubstr("went 1000 steps without waiting, and was stopped in main.spin"));
}

// A text that a script doubles without waiting is paid for by its bytes, so that its budget stops it after a few
// passes rather than a thousand, by which it would have asked for more memory than there is; and with steps to spare,
// it stops at the longest text.
TEST_F(Language, ATextDoubledInALoopIsStoppedByItsBytes) {
  const auto failure = [this](int64_t steps) {
    const auto was = std::exchange(tql::Interpreter::steps_without_waiting, steps);
    std::string what;
    try {
      Play({Set("s", "ab"), While(true, {Set("s", "s"_v + "s"_v)})});
    } catch (const std::exception& error) {
      what = error.what();
    }
    tql::Interpreter::steps_without_waiting = was;
    EXPECT_TRUE(StacksAreEmpty());
    return what;
  };
  EXPECT_THAT(failure(1000), testing::HasSubstr("The script joined more than 64000 bytes of text without waiting"));
  EXPECT_THAT(failure(10'000'000), testing::HasSubstr("A text would be longer than 16777216 bytes"));
}

TEST_F(Language, JumpsEndTheBlocksThatTheyLeaveUnlessThoseBeganInTheSameTick) {
  const Node temp = Call("NoteTemp", "t");
  const Case cases[] = {
      {{Defer({Note("d")}), Seq({temp, Sleep(), Return()}), Note(1)}, "+t | -t d"},
      {{Defer({Note("d")}), Seq({temp, Return()}), Note(1)}, "+t d"},
      {{Defer({Note("d")}), If(true, {temp, Sleep(), Return()}), Note(1)}, "+t | -t d"},
      {{Forever({Note(1), Paral({Seq({temp, Sleep(9)}), Seq({Sleep(), Break()})})}), Note(2)}, "1 +t | -t 2"},
      {{Seq({Defer({Return()}), Note(1)}), Note(2)}, "1"},
  };
  for (const auto& [body, notes] : cases) EXPECT_EQ(Play(body), notes);
}

TEST_F(Language, ParallelBranchesKeepTheirValuesApart) {
  EXPECT_EQ(Play({ParalAll({Note(10 + Call("Slowly", 1, 1)), Note(20 + Call("Slowly", 2, 2))})}), "| 11 | 22");
  // The branch that is cut short has pushed its 20.
  EXPECT_EQ(Play({Paral({Note(10 + Call("Slowly", 1, 1)), Note(20 + Call("Slowly", 2, 5))})}), "| 11");
}

TEST_F(Language, AReturnFromAParallelBranchKeepsItsValues) {
  Module m;
  m.Func("at_once", {Paral({Return(1), kSuspend})});
  m.Func("later", {Paral({Sleep(9), Paral({Seq({Call("yield"), Return(7, 8)})})})});
  m.Func("main", {
                     Set("n", 0),
                     While("n"_v < 300, {Set("n", "n"_v + Call("at_once"))}),
                     Paral({kSuspend, SetEach({"a", "b"}, Call("later"))}),
                     Note(Array({"n"_v, "a"_v, "b"_v})[0]),
                     Note("a"_v - "b"_v),
                 });
  EXPECT_EQ(Play(m), "| 300 -1");
}

TEST_F(Language, Calls) {
  Module m;
  m.Func("digits", {"a", {"b", 2}, {"c", 3}}, {Return("a"_v * 100 + "b"_v * 10 + "c"_v)});
  m.Func("bump", {ByRef("shared"), "copy"}, {Increment("shared"), Increment("copy")});
  m.Func("fails", {"a"}, {kFail, Return(1)});
  m.Func("main", {
                     Note(Call("digits", 1)),
                     Note(Call("digits", 1, Default(), 9)),
                     Set("x", 1),
                     Set("y", 1),
                     Call("bump", "x"_v, "y"_v),
                     Note("x"_v * 10 + "y"_v),
                     SetEach({"first", "second"}, Call("Pair")),
                     Note("first"_v * 10 + "second"_v),
                     Call("Pair"),
                     Try({Call("digits", 1, Call("fails", 2))}),
                     Call("Sleep"),
                 });
  EXPECT_EQ(Play(m), "123 129 21 12 |");
}

// A call whose result its statement drops or sets to a variable takes it as the nodes of the drop and of the write
// would, as it ends well: whether its function ends in its first tick or over ticks, and whatever the variable held
// before.
TEST_F(Language, ACallTakesWhatItsStatementDoesWithItsResult) {
  Module m;
  m.Func("twice", {"a"}, {Return("a"_v * 2)});
  m.Func("text", {"a"}, {Return(ToText("a"_v))});
  m.Func("slow", {"a"}, {Call("Sleep"), Return("a"_v + 1)});
  m.Func("fails", {"a"}, {kFail, Return(1)});
  m.Func("main", {
                     Set("x", "old"),
                     Set("x", Call("twice", 2)),
                     Set("y", 1),
                     Set("y", Call("text", "x"_v)),
                     Set("z", Call("slow", "x"_v)),
                     Set("n", Call("twice", 3)),
                     Note("x"_v * 1000 + "z"_v * 10 + "n"_v),
                     Note("y"_v),
                     Call("twice", 1),
                     Call("slow", 1),
                     Try({Set("n", Call("fails", 1))}),
                     Note("n"_v),
                 });
  EXPECT_EQ(Play(m), "| 4056 4 | 6");  // It checks that the stacks are empty.
}

// A variable set to an operator of a call and a plain operand: the operand is worked out before the call when it stands
// first, and after it when it stands second.
TEST_F(Language, AVariableSetToAnOperatorOfACallAndAPlainOperand) {
  const Node t = "t"_v;
  const Case cases[] = {
      {{Set("t", 1), Set("t", t + Call("twice", 2)), Set("t", Call("twice", t) - t), Note(t)}, "5"},
      {{Set("u", Call("twice", 2) * 3), Set("b", Call("twice", 2) == 4), Note("u"_v), Note("b"_v)}, "12 True"},
      {{Set("t", 1), Set("t", Call("text", 2) + "x"), Set("s", "n=" + Call("text", t)), Note(t), Note("s"_v)},
       "2x n=2x"},
      // A number that the call gives beside a text, which it adds nothing to, as the operator's node has it.
      {{Set("s", "n=" + Call("twice", 2)), Set("r", Call("twice", 3) + "!"), Note("s"_v), Note("r"_v)}, "n= !"},
      {{Set("t", 1), Set("t", t + Call("slow", 1)), Set("t", Call("Slowly", t, 1) + 1), Note(t)}, "| | 4"},
      // A call that fails, or that is cut short, leaves nothing on the stacks (the value of `t` went with it).
      {{Set("t", 1), Try({Set("t", t + Call("fails", 1))}), Note(t)}, "1"},
      {{Set("i", 0), Set("t", 1),
        Paral({Seq({Sleep(), Set("i", 1), Sleep(3)}), While("i"_v < 1, {Set("t", t + Call("slow", 1))})}), Note(t)},
       "| 1"},
      {{Set("t", 0), Set("j", 0), While("j"_v < 3, {Set("t", t + Call("twice", "j"_v)), Set("j", "j"_v + 1)}), Note(t)},
       "6"},
      {{Set("t", 2), Set("t", t + Call("bump_and_give", t)), Note(t)}, "5"},
      // A first operand that is worked out, and a variable that the first pass of a loop makes.
      {{Set("t", 1), Set("u", t * 3 + Call("twice", t)), Note("u"_v)}, "5"},
      {{Set("j", 0), While("j"_v < 3, {Set("v", "j"_v + Call("twice", "j"_v)), Set("j", "j"_v + 1)}), Note("v"_v)},
       "6"},
  };
  const auto module = [](Nodes body) {
    Module m;
    m.Func("twice", {"a"}, {Return("a"_v * 2)});
    m.Func("text", {"a"}, {Return(ToText("a"_v))});
    m.Func("slow", {"a"}, {Call("Sleep"), Return("a"_v + 1)});
    m.Func("fails", {"a"}, {kFail, Return(1)});
    m.Func("bump_and_give", {ByRef("a")}, {Set("a", "a"_v + 1), Return(0 + "a"_v - 1)});
    m.Func("noisy", {"a"}, {Note("called"), Return("a"_v)});
    m.Func("main", std::move(body));
    return m;
  };
  for (const auto& [body, notes] : cases) {
    SCOPED_TRACE(notes);
    EXPECT_EQ(Play(module(body)), notes);
    EXPECT_TRUE(StacksAreEmpty());
  }
  // A variable that is missing fails before the call when it stands first.
  const Node unset = If(false, {Set("m", 1)});
  EXPECT_THAT([&] { Play(module({unset, Set("v", "m"_v + Call("noisy", 1))})); }, ThrowsText("No such variable m"));
  EXPECT_EQ(TakeNotes(), "NONE");
  EXPECT_TRUE(StacksAreEmpty());
  EXPECT_THAT([&] { Play(module({unset, Set("v", Call("noisy", 1) + "m"_v)})); }, ThrowsText("No such variable m"));
  EXPECT_EQ(TakeNotes(), "called NONE");
  EXPECT_TRUE(StacksAreEmpty());
}

// What a call returned belongs to the expression that is waiting for it: when a later operand fails, it goes too.
TEST_F(Language, AResultThatALaterOperandLeavesUnusedIsTakenAway) {
  Module m;
  m.Func("one", {"a"}, {Return("a"_v)});
  m.Func("fails", {"a"}, {kFail, Return(1)});
  m.Func("sum", {"a"}, {Return(Call("one", "a"_v) + Call("fails", "a"_v))});
  m.Func("bound", {Return(Call("Slowly", 5, 0) + Call("fails", 1))});
  m.Func("main", {Try({Note(Call("sum", 1))}), Try({Note(Call("bound"))}), Note(2)});
  EXPECT_EQ(Play(m), "2");  // It checks that the stacks are empty.
}

// A statement that fails in the middle of an expression takes away the operands that it had worked out, in whatever
// block it stands: nothing of it is left for the next operator, or for the results of its function.
TEST_F(Language, AStatementThatFailsLeavesTheValueStackAsItFoundIt) {
  const Node failing = Set("v", 2 + Call("fails"));
  const Node deeper = Set("v", 2 + (1 * Call("fails")));
  // Each statement stands in `h` before it returns 5, which `main` takes from 100.
  const std::pair<Node, std::string> cases[] = {
      {Not(Seq({failing})), "95"},
      {Not(Seq({deeper})), "95"},
      {Try({deeper}), "95"},
      {Prio({deeper, Call("nop")}), "95"},
      {Not(If(2 + Call("fails") > 0, {Note(0)})), "95"},
      {Not(If(Node(true) && 2 + Call("fails") > 0, {Note(0)})), "95"},
      {Try({Set("v", Node(false) || 2 + Call("fails") > 0)}), "95"},
      {Not(Seq({Note(2 + Call("fails"))})), "95"},
      {Not(Seq({Set("v", 2 + Call("Slowly", 1, 1) + Call("fails"))})), "| 95"},
      {Seq({Set("n", 0), UntilSuccess({Increment("n"), Set("v", "n"_v + Call("fails_first", "n"_v))})}), "| 95"},
  };
  for (const auto& [statement, notes] : cases) {
    Module m;
    m.Func("fails", {kFail, Return(1)});
    m.Func("fails_first", {"n"}, {Call("check", "n"_v > 1), Return(1)});
    m.Func("h", {statement, Return(5)});
    m.Func("main", {Note(100 - Call("h"))});
    SCOPED_TRACE(notes);
    EXPECT_EQ(Play(m), notes);
  }
  Module m;
  m.Func("fails", {kFail, Return(1)});
  m.Func("main", {Note(7 - Eval({failing})), Note(7 - Eval({deeper}))});
  EXPECT_EQ(Play(m), "7 7");
}

// A statement ends however its block ends: run once by a defer block at the scope's end, or stopped while it waits
// by a parallel whose other branch ended it. Either way it works out its whole expression, or takes its operands away.
TEST_F(Language, AStatementEndedFromOutsideOrDeferredLeavesTheValueStackAsItFoundIt) {
  const std::pair<Node, std::string> cases[] = {
      {Seq({Defer({Note(2 + Call("one"))}), Note(1)}), "1 3 95"},
      {Seq({Defer({Set("v", 2 + (1 * Call("one"))), Note("v"_v)}), Note(1)}), "1 3 95"},
      {Paral({Seq({Set("v", 2 + Call("Slowly", 1, 2))}), Seq({Sleep()})}), "| 95"},
      {Paral({Seq({Note(2 + (1 * Call("Slowly", 1, 2)))}), Call("nop")}), "95"},
      {Group({Paral({Seq({Set("v", 2 + Call("Slowly", 1, 2))}), Seq({Sleep()})})}), "| 95"},
  };
  for (const auto& [statement, notes] : cases) {
    Module m;
    m.Func("one", {Return(1)});
    m.Func("h", {statement, Return(5)});
    m.Func("main", {Note(100 - Call("h"))});
    SCOPED_TRACE(notes);
    EXPECT_EQ(Play(m), notes);
  }
}

// A function that recurses inside a sum holds its left operand on the value stack at each level, however the sum's
// value is then used: the scripts run out of room at the same depth.
TEST_F(Language, TheDepthAtWhichAScriptRunsOutOfRoomIsOneForEveryShape) {
  const Node n = "n"_v;
  const Node stop = If(n == 0, {Return(0)});
  Module returned;
  returned.Func("down", {"n"}, {stop, Return(n + Call("down", n - 1))});
  Module set;
  set.Func("down", {"n"}, {stop, Set("r", n + Call("down", n - 1)), Return("r"_v)});
  Module looped;
  looped.Func(
      "down", {"n"},
      {stop, Set("i", 0), While("i"_v < 1, {Set("r", n + Call("down", n - 1)), Increment("i")}), Return("r"_v)});
  const int depth = DeepestDown(returned);
  EXPECT_GT(depth, 50);
  EXPECT_EQ(DeepestDown(set), depth);
  EXPECT_EQ(DeepestDown(looped), depth);
}

TEST_F(Language, FunctionValues) {
  Module m;
  m.Func("adder", {"n"}, {Return(Lambda({"n"}, {"x"}, {Return("x"_v + "n"_v)}))});
  m.Func("sum", {"self", "n"}, {If("n"_v == 0, {Return(0)}), Return(Invoke("self"_v, "self"_v, "n"_v - 1) + "n"_v)});
  m.Func("main", {
                     Set("a", 1),
                     Set("b", 1),
                     Set("f", Lambda({"a", ByRef("b")}, {"ticks"}, {Call("Sleep", "ticks"_v), Note("a"_v + "b"_v)})),
                     Set("a", 10),
                     Set("b", 100),
                     ParalAll({Invoke("f"_v, 2), Invoke("f"_v, 1)}),
                     Note(Invoke(Call("adder", 3), 4)),
                     Invoke(FunctionNamed("Note"), "bound"),
                     Set("g", FunctionNamed("sum")),
                     Note(Invoke("g"_v, "g"_v, 4)),
                 });
  EXPECT_EQ(Play(m), "| 101 | 101 7 bound 10");
}

// A function's node is reused by the calls that follow, but what an earlier call left to others stays theirs: a
// parameter that a lambda captured, and a variable that a call returned for an operator to work on.
TEST_F(Language, WhatACallLeavesBehindOutlivesTheNextCalls) {
  Module m;
  m.Func("counter", {"n"}, {Return(Lambda({ByRef("n")}, {}, {Increment("n"), Return("n"_v)}))});
  m.Func("own", {ByRef("v")}, {Return("v"_v)});
  m.Func("main", {
                     Set("a", Call("counter", 10)),
                     Set("b", Call("counter", 20)),
                     Set("c", Call("counter", 30)),
                     Note(Invoke("a"_v) + Invoke("b"_v) * 100 + Invoke("c"_v) * 10000),
                     Note(Invoke("a"_v)),
                     Set("x", 5),
                     Note(Call("own", "x"_v) + 1),
                     Note("x"_v),
                 });
  EXPECT_EQ(Play(m), "312111 12 6 5");
}

// A function's node keeps its plain parameters from call to call and writes the next call's arguments into them in
// place, unless somebody else still sees them: a value that the last call returned, or a text that a parameter was set
// to.
TEST_F(Language, TheNextCallOfAFunctionLeavesWhatTheLastOneGaveAlone) {
  Module m;
  m.Func("first", {"a", "b"}, {Return("a"_v)});
  m.Func("retext", {"a", ByRef("r")}, {Set("r", "r"_v + "a"_v), Set("a", "text"), Return("a"_v)});
  m.Func("main", {
                     Note(Call("first", 1, 2) + Call("first", 3, 4) * 10),
                     Set("r", 0),
                     Set("t", Call("retext", 5, "r"_v)),
                     Set("u", Call("retext", 6, "r"_v)),
                     Note("r"_v),
                     Note("t"_v + "u"_v),
                     Set("k", Call("first", 7, 8)),
                     Set("k", "k"_v + Call("first", 9, 1)),
                     Call("first", 2, 3),
                     Note("k"_v),
                 });
  EXPECT_EQ(Play(m), "31 11 texttext 16");
}

// A function's node keeps its parameters in its frame from call to call, and the places of its body find them there
// as the last call left them, without a look-up: each case calls the same functions again and again through what
// could leave the frame, or what its places found, wrong.
TEST_F(Language, CallsAgainAndAgainFindTheirFrameAsTheLastCallLeftIt) {
  const auto with_mix = [](Node mix) {
    Module functions{.name = "main"};
    functions.Func("mix", {"a", "b", "c"}, {Return(std::move(mix))});
    return functions;
  };
  Module functions = with_mix("a"_v + "b"_v - "c"_v);
  functions.Func("doubled", {"a"}, {Set("t", "a"_v * 2), Return("t"_v + "a"_v)});
  functions.Func("rem", {"a", "b"}, {Return("a"_v % "b"_v)});
  functions.Func("down", {"n"}, {If("n"_v < 1, {Return(0)}), Return(Call("down", "n"_v - 1) + "n"_v)});
  functions.Func("same", {"a"}, {Return("a"_v)});
  functions.Func("retext", {"a"}, {Set("a", ToText("a"_v) + "!"), Return("a"_v)});
  functions.Func("fails", {"a", "b"}, {Set("a", "a"_v + "b"_v), kFail, Return("a"_v)});
  const std::vector<Case> cases = {
      {{Set("s", 0), Set("i", 0), While("i"_v < 5, {Set("s", Call("mix", "s"_v, "i"_v, 1)), Set("i", "i"_v + 1)}),
        Note("s"_v)},
       "5"},
      // What the last call gave, as an argument of the next, while it may still lie in the frame's slot.
      {{Set("r", Call("same", 4)), Set("r", Call("same", "r"_v)), Note(Call("same", Call("same", "r"_v) + 1)),
        Note(Call("same", 2) + Call("same", "r"_v)),
        Note(Call("mix", Call("mix", 1, 2, 3), "r"_v, Call("same", "r"_v)))},
       "5 6 0"},
      // A variable of its own beside the parameters, set anew in each call.
      {{Note(Call("doubled", 1) + Call("doubled", 2) * 10), Note(Call("doubled", 3))}, "63 9"},
      // A parameter set to a text, and then a number again.
      {{Note(Call("retext", 1)), Note(Call("retext", 2)), Note(Call("same", 3) + Call("mix", 1, 1, 1))}, "1! 2! 4"},
      // A call that fails midway, and the next ones.
      {{Try({Note(Call("fails", 7, 1))}), Note(Call("mix", 7, 1, 0)), Try({Set("x", Call("fails", 1, 2))}),
        Note(Call("same", 3) + Call("mix", 1, 2, 0))},
       "8 6"},

      // A recursion, whose calls each take a node of their own.
      {{Note(Call("down", 4)), Note(Call("down", 2) + Call("down", 1)), Note(Call("down", 3))}, "10 4 6"},
  };
  PlayEach(functions, cases);
  // An error that stops a script midway through a call, and the calls of the next script.
  Module m = functions;
  m.Func("errs", {Note(Call("rem", 7, 3)), Note(Call("rem", 8, 0))});
  m.Func("after", {Note(Call("rem", 8, 3) * 10 + Call("mix", 1, 2, 3)), Note(Call("rem", 9, 5))});
  Load({m}, tql::ModuleFormat::Plain);
  const auto agent = NewAgent();
  EXPECT_THAT([&] { agent->Add(mochi::ScriptNamed("main.errs"), /*run_now=*/true); }, ThrowsText("division by zero"));
  EXPECT_TRUE(StacksAreEmpty());
  agent->Add(mochi::ScriptNamed("main.after"), /*run_now=*/true);
  EXPECT_EQ(TakeNotes(), "1 20 4");
  // A reload between two calls of the same place, which then finds the new function.
  m.Func("twice", {Set("i", 0), While("i"_v < 2, {Note(Call("mix", 5, 1, 2) + "i"_v), Sleep(), Set("i", "i"_v + 1)})});
  Load({m}, tql::ModuleFormat::Plain);
  const auto again = NewAgent();
  again->Add(mochi::ScriptNamed("main.twice"), /*run_now=*/true);
  Module newer = with_mix("a"_v * "b"_v * "c"_v);
  newer.Func("main", {});
  Load({newer}, tql::ModuleFormat::Plain);
  for (int tick = 0; tick < 3; ++tick) again->Tick();
  EXPECT_EQ(TakeNotes(), "4 11");
  again->Stop();
  agent->Stop();
}

// A function's locals that hold only numbers stay in its frame's slots as the call ends, out of sight, and the next
// call's writes of the same names take them, unless somebody else still sees them. Each case calls the same functions
// again and again through what could leave a slot wrong, or a local visible before it is set.
TEST_F(Language, LocalsKeptInTheFrameFromCallToCall) {
  Module functions{.name = "main"};
  functions.Global("x", 5);
  functions.Func("shift", {"k"},
                 {Set("s", 0), If("k"_v == 1, {Set("s", "text")}), If("k"_v == 2, {Set("s", Array({5}))}),
                  If("k"_v == 3, {Set("s", "mid"), Set("s", 4)}), Return("s"_v)});
  functions.Func("levels", {"n"},
                 {Set("mine", "n"_v * 10), If("n"_v > 0, {Set("below", Call("levels", "n"_v - 1))}),
                  If("n"_v <= 0, {Set("below", 0)}), Return("mine"_v + "below"_v)});
  functions.Func("halfway", {"a"},
                 {Set("s", "a"_v), Set("t", "s"_v * 2), If("a"_v > 5, {kFail}), Return("t"_v + "s"_v)});
  functions.Func("unset", {"first"}, {If("first"_v, {Set("x", 1)}), Return("x"_v)});
  functions.Func("declared", {"first"},
                 {If("first"_v, {Declare("d"), Set("d", 2)}), If(!"first"_v, {Declare("d")}), Return("d"_v)});
  functions.Func(
      "order", {"k"},
      {If("k"_v, {Set("a", 1), Set("b", 2)}), If(!"k"_v, {Set("b", 3), Set("a", 4)}), Return("a"_v * 10 + "b"_v)});
  functions.Func(
      "capture", {"k"},
      {Set("s", "k"_v), Set("t", "k"_v * 100), Set("f", Lambda({ByRef("s"), "t"}, {}, {Return("s"_v + "t"_v)})),
       Set("s", "s"_v + 1), Set("t", 0), Return("f"_v)});
  functions.Func("bump", {ByRef("v")}, {Set("v", "v"_v + 1)});
  functions.Func("byref", {"k"}, {Set("s", "k"_v), Call("bump", "s"_v), Return("s"_v)});
  functions.Func("own", {"k"}, {Set("s", "k"_v + 1), Return("s"_v)});
  functions.Func(
      "sum", {"n"},
      {Set("s", 0), Set("i", 0), While("i"_v < "n"_v, {Set("s", "s"_v + "i"_v), Set("i", "i"_v + 1)}), Return("s"_v)});
  functions.Func("slow", {"n"},
                 {Set("s", 0), Set("i", 0),
                  While("i"_v < "n"_v, {Set("s", "s"_v + "i"_v + 1), Sleep(), Set("i", "i"_v + 1)}), Return("s"_v)});
  const std::vector<Case> cases = {
      // A local that becomes a text or an array midway, and a number again.
      {{Note(Call("shift", 1)), Note(Call("shift", 0) + 1), Note(Call("shift", 2)[0]), Note(Call("shift", 3)),
        Set("a", Call("shift", 1)), Set("b", Call("shift", 0)), Note("a"_v), Note("b"_v)},
       "text 1 5 4 text 0"},
      // A recursion, whose levels each keep their own locals while the deeper ones run.
      {{Note(Call("levels", 3)), Note(Call("levels", 1) + Call("levels", 2) * 100)}, "60 3010"},
      // A call that fails midway, and the next ones.
      {{Try({Note(Call("halfway", 7))}), Note(Call("halfway", 1)), Try({Note(Call("halfway", 9))}),
        Note(Call("halfway", 2))},
       "3 6"},
      // A local of the last call is not there before the next call sets it: the global is read, or the read fails.
      {{Note(Call("unset", true)), Note(Call("unset", false)), Note(Call("unset", true))}, "1 5 1"},
      {{Note(Call("declared", true)), Note(Call("declared", false)), Note(Call("declared", true))}, "2 <NIL> 2"},
      // Locals set in another order in each call.
      {{Note(Call("order", true)), Note(Call("order", false)), Note(Call("order", true))}, "12 43 12"},
      // Lambdas made inside, read after their calls returned, and a local handed out by reference.
      {{Set("f", Call("capture", 1)), Set("g", Call("capture", 2)), Note(Invoke("f"_v) + Invoke("g"_v) * 1000),
        Note(Call("byref", 1) + Call("byref", 5) * 10)},
       "203102 62"},
      // What the last call returned, still on the stack while the next call runs in the same node.
      {{Note(Call("own", 1) + Call("own", 2) * 10), Note(Call("own", Call("own", 1))),
        Note(Call("sum", 4) + Call("sum", 5) * 100)},
       "32 3 1006"},
      // Calls that wait inside their loops, one after the other and side by side.
      {{Note(Call("slow", 2)), ParalAll({Note(Call("slow", 1)), Note(Call("slow", 3) * 10)})}, "| | 3 | 1 | | 60"},
  };
  PlayEach(functions, cases);
  // A reload between two calls of a function with locals, which then runs as the new one.
  Module m = functions;
  m.Func("twice", {Set("j", 0), While("j"_v < 2, {Note(Call("sum", 3) + "j"_v), Sleep(), Set("j", "j"_v + 1)})});
  Load({m}, tql::ModuleFormat::Plain);
  const auto agent = NewAgent();
  agent->Add(mochi::ScriptNamed("main.twice"), /*run_now=*/true);
  Module newer{.name = "main"};
  newer.Func("sum", {"n"}, {Set("i", "n"_v), Set("s", "i"_v * 10), Return("s"_v)});
  newer.Func("main", {});
  Load({newer}, tql::ModuleFormat::Plain);
  for (int tick = 0; tick < 3; ++tick) agent->Tick();
  EXPECT_EQ(TakeNotes(), "3 31");
  agent->Stop();
}

// A call whose arguments are plain numbers writes them straight into its function's frame from call to call. Each case
// calls the same functions through what could leave a slot or a local wrong: an argument that is no number after one
// that went into its slot, one that fails there, a local that a later statement sets first, one that becomes a text,
// one returned and still held, and the same local set twice.
TEST_F(Language, ArgumentsAndLocalsWrittenInPlaceFromCallToCall) {
  Module functions{.name = "main"};
  functions.Global("t", 100);
  functions.Global("x", 7);
  functions.Func("pair", {"a", "b"}, {Return(ToText("a"_v * 10) + ToText("b"_v))});
  functions.Func(
      "late", {"n"},
      {Set("s", 0), Set("i", 0), While("i"_v < "n"_v, {Set("t", "i"_v), Set("s", "s"_v + "t"_v), Set("i", "i"_v + 1)}),
       Return("s"_v + "t"_v)});
  functions.Func("twice", {"n"},
                 {Set("s", 1), Set("s", 2), Set("i", 0), While("i"_v < "n"_v, {Set("x", "i"_v), Set("i", "i"_v + 1)}),
                  Return("s"_v + "x"_v)});
  functions.Func("named", {"n"}, {Set("n", 3), Set("s", 4), Return("n"_v * "s"_v)});
  functions.Func("texts", {"n"}, {Set("s", 0), Set("u", 1), Set("s", ToText("n"_v)), Return("s"_v)});
  functions.Func(
      "sum", {"n"},
      {Set("s", 0), Set("i", 0), While("i"_v < "n"_v, {Set("s", "s"_v + "i"_v), Set("i", "i"_v + 1)}), Return("s"_v)});
  const std::vector<Case> cases = {
      {{Note(Call("pair", 1, 2)), Set("y", "z"), Note(Call("pair", 3, "y"_v)), Note(Call("pair", 4, 5))},
       "102 30z 405"},
      {{Note(Call("late", 2)), Note(Call("late", 0)), Note(Call("late", 3))}, "2 100 5"},
      {{Note(Call("twice", 2)), Note(Call("twice", 0)), Note(Call("twice", 1))}, "3 9 2"},
      {{Note(Call("named", 1)), Note(Call("named", 2))}, "12 12"},
      {{Note(Call("texts", 1)), Set("a", Call("texts", 2)), Note(Call("texts", 3) + "a"_v)}, "1 32"},
      {{Set("t", 0), Set("j", 0), While("j"_v < 3, {Set("t", "t"_v + Call("sum", "j"_v + 2)), Set("j", "j"_v + 1)}),
        Note("t"_v), Note(Call("sum", 3) + Call("sum", 4) * 10), Set("a", Call("sum", 2)),
        Note(Call("sum", 5) + "a"_v)},
       "10 63 11"},
  };
  PlayEach(functions, cases);
  // An argument that fails after the one before it went into its slot, and the next call.
  Module m = functions;
  m.Func("errs", {Note(Call("pair", 1, 2)), Note(Call("pair", 6, Node(1) % 0))});
  m.Func("after", {Note(Call("pair", 8, 9))});
  Load({m}, tql::ModuleFormat::Plain);
  const auto agent = NewAgent();
  EXPECT_THAT([&] { agent->Add(mochi::ScriptNamed("main.errs"), /*run_now=*/true); }, ThrowsText("division by zero"));
  EXPECT_TRUE(StacksAreEmpty());
  agent->Add(mochi::ScriptNamed("main.after"), /*run_now=*/true);
  EXPECT_EQ(TakeNotes(), "102 809");
  agent->Stop();
}

TEST_F(Language, Arrays) {
  const Node a = "a"_v;
  EXPECT_EQ(Play({Set("x", 5), Set("a", Array({"x"_v, 6})), a.Call("[].Add", 7), Set("x", 0), Note(a[-0.5]),
                  Set(a[1.9], 8), a.Call("[].RemoveAt", 0), Note(a.Count()), Note(a.Call("[].At", 0))}),
            "5 2 8");
  EXPECT_EQ(Play({Set("a", Array({Array({4})})), Set(a[0], a[0]), Note(a[0][0])}), "4");
}

// An element that an expression reads is the element itself, which a function can change through a reference, and a
// read past the end or of what is no array fails.
TEST_F(Language, ElementsAreTheArraysOwn) {
  Module m;
  m.Func("bump", {ByRef("v")}, {Set("v", "v"_v + 10)});
  const Node a = "a"_v;
  const Node i = "i"_v;
  m.Func("main", {
                     Set("a", Array({1, 2, 3})),
                     Set("s", 0),
                     Set("i", 0),
                     While(i < 7, {Set("s", "s"_v + a[i % 3] * a[0]), Set("i", i + 1)}),
                     Note("s"_v),
                     Set("b", a[1]),
                     Set("b", 0),
                     Call("bump", a[2]),
                     Note(a[1] + a[2]),
                     If(a[0] == 1 && a[1.5] > 1, {Note(ToText(a[2]))}),
                 });
  EXPECT_EQ(Play(m), "13 15 13");
  const Case cases[] = {
      {{Set("a", Array({1})), Set("i", 1), Note(1 + "a"_v["i"_v])}, "Index 1 is out of range"},
      {{Set("i", 0), Note(1 + Node(5)["i"_v])}, "Not a DynValList: 5:<NUMBER>"},
      {{Note(Node(nullptr)[0] + 1)}, "Not a DynValList: <NIL>"},
      // An index that `%`, `|` or `&` gives is taken as the whole number that it is, and fails the same.
      {{Set("a", Array({1})), Set("i", 3), Note(1 + "a"_v["i"_v % 2])}, "Index 1 is out of range"},
      {{Set("a", Array({1})), Set("i", 3), Note("a"_v["i"_v % 0])}, "Remainder of a division by zero"},
      {{Set("i", 0), Note(1 + Node(5)["i"_v & 1])}, "Not a DynValList: 5:<NUMBER>"},
      {{Set("a", Array({1})), Set("s", 0), Set("i", 0),
        While("i"_v < 2, {Set("s", "s"_v + "a"_v["i"_v | 1]), Set("i", "i"_v + 1)})},
       "Index 1 is out of range"},
  };
  for (const auto& [body, text] : cases) {
    EXPECT_THAT([&] { Play(body); }, ThrowsText(text));
    EXPECT_TRUE(StacksAreEmpty()) << text;
  }
}

TEST_F(Language, ClassesAndGlobals) {
  Module m;
  m.Class("Base", {{"size", "float"}, {"next", "Base"}});
  m.Class("Box", {{"label", "string"}, {"open", "bool"}}, "Base");
  m.Global("total", 5);
  m.Func("grow", {ByRef("n")}, {Increment("n")});
  m.Func("shadow", {Set("total", 0), Note("total"_v)});
  m.Func("main", {
                     Set("box", Make("Box", {{"label", "toys"}})),
                     Call("grow", "box"_v.Get("Box.size")),
                     Note("box"_v.Get("Box.size")),
                     Note("box"_v.Get("Box.open")),
                     Note("box"_v.Get("Box.next")),
                     Set("box"_v.Get("Box.next"), Make("Box", {{"label", "inner"}})),
                     Note("box"_v.Get("Box.label") + "box"_v.Get("Base.next").Get("Box.label")),
                     Increment("total"),
                     Call("shadow"),
                     Note("total"_v),
                     Declare("total"),
                     Note("total"_v),
                 });
  EXPECT_EQ(Play(m), "1 False <NIL> toysinner 0 6 <NIL>");
}

// A member read among other operands, as an argument or a condition, and the member of nothing, which fails at the
// script's place.
TEST_F(Language, MembersReadWithinExpressions) {
  const Node box = "box"_v;
  const Case cases[] = {
      {{Note(box.Get("Box.size") + 1), Note(box.Get("Box.label") + "!"), Note(box.Get("Box.open"))}, "3 toys! False"},
      // Of an element and of a member, in a loop's condition and statements.
      {{Set("a", Array({box, Make("Box", {{"size", 5}})})), Set("s", 0), Set("i", 0),
        While("i"_v < "a"_v.Count(), {Set("s", "s"_v + "a"_v["i"_v].Get("Box.size")), Set("i", "i"_v + 1)}),
        Note("s"_v)},
       "7"},
      {{Set(box.Get("Box.next"), Make("Box", {{"label", "inner"}})), Note(box.Get("Base.next").Get("Box.label"))},
       "inner"},
      // As an argument, beside a call, as a condition; and a variable that takes a member is not the member.
      {{Note(Call("twice", box.Get("Box.size"))), Set("t", box.Get("Box.size") * Call("twice", 1)), Note("t"_v)},
       "4 4"},
      {{Set("n", box.Get("Box.size")), Set("n", 9), Note(box.Get("Box.size"))}, "2"},
      {{If(box.Get("Box.open"), {Note(1)}).Else({Note(0)})}, "0"},
      {{Note(Call("size_of", box))}, "2"},
      // The member of nothing.
      {{Note(box.Get("Box.next").Get("Box.size"))}, "error: Use of an unset tql::DynValDict"},
      {{Note(Node(nullptr).Get("Box.label"))}, "error: Use of an unset tql::DynValDict"},
  };
  for (const auto& [body, expected] : cases) {
    Module m;
    m.Class("Base", {{"size", "float"}, {"next", "Base"}});
    m.Class("Box", {{"label", "string"}, {"open", "bool"}}, "Base");
    m.Func("twice", {"n"}, {Return("n"_v * 2)});
    m.Func("size_of", {"b"}, {Return("b"_v.Get("Box.size"))});
    Nodes steps{Set("box", Make("Box", {{"label", "toys"}, {"size", 2}}))};
    steps.insert(steps.end(), body.begin(), body.end());
    m.Func("main", steps);
    std::string played;
    try {
      played = Play(m);
    } catch (const std::exception& error) {
      const std::string text = error.what();
      played = "error: " + text.substr(0, text.find("\n  at "));  // The script's place, without the native trace.
    }
    EXPECT_THAT(played, testing::StartsWith(expected));
    EXPECT_TRUE(StacksAreEmpty()) << expected;
  }
}

TEST_F(Language, ErrorsSayWhatWentWrongAndLeaveTheStacksClean) {
  const Case cases[] = {
      {{Note(1 + Node(1) % 0.5)}, "division by zero"},
      {{Set("i", 2), While("i"_v > 0, {Set("i", "i"_v - 1), Set("q", 1 % "i"_v)})}, "division by zero"},
      {{Note(Array({1})[1])}, "Index 1 is out of range"},
      {{Note(Node(nullptr)[0])}, "Not a DynValList: <NIL>"},
      {{If(false, {Set("x", 1)}), Paral({Note("x"_v)})}, "No such variable x:"},
      {{Invoke(Array({}))}, "Cannot cast DynValList to FuncCtx"},
      {{Call("main")}, "A script stack is full"},
      {{Break()}, "has nothing to leave"},
      {{Seq({Block(tql::EnumBlock::FOR, {})})}, "Unknown block type: FOR"},
      {{Block(tql::EnumBlock::NOT, {kFail, kFail})}, "One child is expected, given 2"},
  };
  for (const auto& [body, text] : cases) {
    EXPECT_THAT([&] { Play(body); }, ThrowsText(text));
    EXPECT_TRUE(StacksAreEmpty()) << text;
  }
}

TEST_F(Language, ALongRunLeavesTheStacksAndThePoolsAsTheyWere) {
  Module maths{.name = "maths"};
  maths.Func("fib", {"n"}, {If("n"_v < 2, {Return("n"_v)}), Return(Call("fib", "n"_v - 1) + Call("fib", "n"_v - 2))});
  maths.Func("divide", {"a", {"b", 4}}, {Return(ToInt("a"_v / "b"_v), "a"_v % "b"_v)});
  maths.Func("add_to", {ByRef("sum"), "n"}, {Set("sum", "sum"_v + "n"_v)});
  Module lists{.name = "lists"};
  lists.Class("Bag", {{"items", "[]"}});
  lists.Func("each", {"list", "visit"},
             {Set("i", 0), While("i"_v < "list"_v.Count(), {Invoke("visit"_v, "list"_v["i"_v]), Increment("i")})});
  Module main{.name = "main"};
  main.Func("main", {Forever({
                        Set("sum", 0),
                        SetEach({"q", "r"}, Call("maths.divide", Call("maths.fib", 7))),
                        Set("bag", Make("Bag", {{"items", Array({"q"_v, "r"_v})}})),
                        Call("lists.each", "bag"_v.Get("Bag.items"),
                             Lambda({ByRef("sum")}, {"n"}, {Call("maths.add_to", "sum"_v, "n"_v)})),
                        Prio({kFail, Paral({Defer({Increment("sum")}), Seq({Defer({Increment("sum")}), kSuspend}),
                                            Set("sum", "sum"_v + Call("Slowly", 10, 1))})}),
                        Note("sum"_v),
                    })});
  Load({maths, lists, main});

  const auto agent = NewAgent();
  agent->Init(mochi::ScriptNamed("main.main"));
  const auto run = [&](int ticks) {
    for (int i = 0; i < ticks; i += 2) {
      agent->Tick();
      agent->Tick();
      ASSERT_EQ(TakeNotes(), "16");
    }
  };
  const auto made = [] {
    using namespace tql;
    return std::array{DynVal::pool_miss, DynValList::pool_miss, DynValDict::pool_miss, FuncCtx::pool_miss,
                      FuncCallNode::pool_miss};
  };
  run(10);
  const auto after_warm_up = made();
  run(1000);
  EXPECT_EQ(made(), after_warm_up);
  agent->Stop();
  EXPECT_TRUE(StacksAreEmpty());
}

TEST_F(Language, TheBuilderNamesTheLineOfAMistake) {
  const int line = __LINE__ + 2;
  const Case cases[] = {
      {{Call("Nite", 1)}, fmt::format("language_test.cpp:{}: unknown function 'Nite'", line)},
      {{Call("Slowly", 1)}, "'Slowly' takes 2 to 2 arguments, not 1"},
      {{Note("x"_v)}, "unknown variable 'x'"},
      {{Set("x", Call("Pair"))}, "'Pair' gives 2 values where 1 are needed"},
      {{Set(Array({}).Count(), 1)}, "'[].Count' is read-only"},
      {{Make("Cat")}, "unknown class 'Cat'"},
      {{If(true, {Return(1)}), Return()}, "must always return as many values"},
  };
  for (const auto& [body, text] : cases) EXPECT_THAT([&] { Play(body); }, ThrowsText(text));
}

}  // namespace
}  // namespace script
