// What a script's tick costs, beside the least that the same calls could cost, and the same work in Lua.
#include <lua.hpp>

#include "allocations.h"
#include "pack/scripts/bundle_writer.h"
#include "script/bindings/binder.h"
#include "script/runtime/agents/base_ai.h"
#include "script/runtime/calls/func_nodes.h"
#include "script/runtime/calls/instant_functions.h"
#include "script/runtime/interpreter.h"
#include "script/runtime/loading/script_host.h"
#include "script/runtime/nodes/plain_expressions.h"
#include "script/runtime/symbols/func_symbols.h"

namespace script {
namespace {

using engine::New;

constexpr int kCalls = 100;
constexpr int kFibArgument = 30;
constexpr double kFibResult = 832040;
constexpr int kAdditions = 10'000'000;
constexpr double kSumOfAdditions = 49999995000000;
constexpr int kPasses = 1'000'000;
constexpr int kElements = 16;
constexpr double kSumOfElements = kPasses / kElements * (kElements * (kElements - 1) / 2);
constexpr int kOuterPasses = 100'000;
constexpr int kInnerPasses = 10;

struct Count : tql::BehaviorTreeTerminalNode {
  void init() override { ++count; }
  int64_t count = 0;
};

// Keeps the number that a script gives it, so that the bench can tell that the work was done.
struct Keep : tql::BehaviorTreeTerminalNode {
  void init() override { kept = tql::Interpreter::instance().PopValue()->num(); }
  static inline double kept = std::numeric_limits<double>::quiet_NaN();
};

// What the calls of a function bound as the game binds its own have added up to.
double tally = 0;
// How many waits of `WaitTicks` have ended.
int64_t waits_ended = 0;

// Ticks an agent whose "bench.main" runs once in every tick, `ticks` times an iteration.
void TickMain(benchmark::State& state, Module module, int ticks = 1) {
  const auto symbols = tql::InitScripts(tql::UserBindings());
  symbols->define(New<tql::FuncBindSymbol>("Count", symbols->type("void"), New<Count>));
  const auto keep = New<tql::FuncBindSymbol>("Keep", symbols->type("void"), New<Keep>);
  keep->define(New<tql::FuncArgSymbol>("value", symbols->type("float")));
  symbols->define(keep);
  mochi::bindings::Binder binder(*symbols);
  binder.Function("Tally", {"by", {"times", 1.0f}}, [](float by, float times) { tally += by * times; });
  binder.Function("Spot", {"by", {"times", 1.0f}}, [](float by, float times) {
    tally += by * times;
    return std::tuple{engine::Vec3(tally, 0, 1), tally > 0};
  });
  // A vector bound as the game binds its own, with one of its members.
  binder.Function("Check", {"cond"}, [](bool cond) { return cond ? tql::BHS::SUCCESS : tql::BHS::FAILURE; });
  binder.Class("Vec3");
  binder.Field("y", [](engine::Vec3 self) { return self.y; });
  binder.Method("Equals", {"v"}, [](engine::Vec3 self, engine::Vec3 v) { return self == v; });
  binder.Function("vec3", {"x", "y", "z"}, [](float x, float y, float z) { return engine::Vec3(x, y, z); });
  // Waits as the game's waits do, for `ticks` ticks after the one in which it begins.
  binder.Function("WaitTicks", {"ticks"}, [](float ticks) {
    return mochi::bindings::Poll([left = ticks]() mutable {
      if (left-- > 0) return tql::BHS::RUNNING;
      ++waits_ended;
      return tql::BHS::SUCCESS;
    });
  });
  constexpr std::string_view kBound[] = {"Tally", "Spot", "Check", "Vec3", "vec3", "WaitTicks"};
  binder.Define(kBound);
  module.name = "bench";
  tql::ReloadScripts(*symbols, WriteBundle(MakeTrees({&module, 1}, *symbols), tql::ModuleFormat::Lz4));

  const auto agent = engine::SceneObject::Create("agent")->AddComponent<mochi::BaseAi>();
  Keep::kept = std::numeric_limits<double>::quiet_NaN();  // Or an earlier bench's number would pass for this one's.
  const auto script = agent->Add(mochi::ScriptNamed("bench.main"), /*run_now=*/true);
  {
    const bench::AllocationCounter allocations(state);
    for (auto _ : state) {
      for (int i = 0; i < ticks; ++i) agent->Tick();
    }
  }
  // Every main runs forever: one that ended stopped on an error or the budget of steps, and the ticks did nothing.
  if (script->currStatus != tql::BHS::RUNNING) state.SkipWithError("the script stopped before the bench ended");
  agent->Stop();
  agent->object()->Destroy();
  tql::Interpreter::instance().loaded_modules.clear();  // Or the game would look for this module in its own bundle.
}

void CheckResult(benchmark::State& state, double result, double expected) {
  if (result != expected) state.SkipWithError(::fmt::format("gave {}, not {}", result, expected).c_str());
}

// Ticks an agent whose script makes these calls once in every tick.
void TickCalling(benchmark::State& state, const Node& call) {
  Module module;
  module.Func("identity", {"x"}, {Return("x"_v)});
  module.Func("main", {Forever(Nodes(kCalls, call))});
  TickMain(state, std::move(module));
}

void ScriptTickOf100BoundCalls(benchmark::State& state) { TickCalling(state, Call("Count")); }
BENCHMARK(ScriptTickOf100BoundCalls);

// As its Lua twin, each call's result is set to a variable, and the tick hands the last out to be checked.
void ScriptTickOf100CallsWithAReturn(benchmark::State& state) {
  Module module;
  module.Func("identity", {"x"}, {Return("x"_v)});
  Nodes tick(kCalls, Set("r", Call("identity", 1)));
  tick.push_back(Call("Keep", "r"_v));
  module.Func("main", {Forever(std::move(tick))});
  TickMain(state, std::move(module));
  CheckResult(state, Keep::kept, 1);
}
BENCHMARK(ScriptTickOf100CallsWithAReturn);

void ScriptBaselineOf100VirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<tql::BehaviorTreeNode>> nodes;
  for (int i = 0; i < kCalls; ++i) nodes.push_back(std::make_unique<Count>());
  benchmark::DoNotOptimize(nodes);
  for (auto _ : state) {
    for (const auto& node : nodes) node->init();
  }
}
BENCHMARK(ScriptBaselineOf100VirtualCalls);

// The same through the game's binder, with one argument given and one left to its default, as the cat's calls mostly
// leave the agent.
void ScriptTickOf100CallsBoundAsTheGameBinds(benchmark::State& state) {
  tally = 0;
  TickCalling(state, Call("Tally", 1));
  // The agent ticks once as it starts the script, and then in each iteration.
  CheckResult(state, tally, static_cast<double>(state.iterations() + 1) * kCalls);
}
BENCHMARK(ScriptTickOf100CallsBoundAsTheGameBinds);

// The same, with a position and a boolean that two variables take, as the cat reads the spot that it has in mind.
void ScriptTickOf100BoundCallsWithResults(benchmark::State& state) {
  tally = 0;
  TickCalling(state, SetEach({"spot", "mandatory"}, Call("Spot", 1)));
  CheckResult(state, tally, static_cast<double>(state.iterations() + 1) * kCalls);
}
BENCHMARK(ScriptTickOf100BoundCallsWithResults);

// The same, with the check that the cat makes of its spot in every tick: the boolean of a bound method, which another
// bound function takes.
void ScriptTickOf100ChecksOfABoundMethod(benchmark::State& state) {
  Module module;
  module.Func("main", {Set("spot", Call("vec3", 1, 2, 3)), Set("now", Call("vec3", 1, 2, 3)),
                       Forever(Nodes(kCalls, Call("Check", "now"_v.Call("Vec3.Equals", "spot"_v))))});
  TickMain(state, std::move(module));
}
BENCHMARK(ScriptTickOf100ChecksOfABoundMethod);

// The same work in Lua, called through its C API as a game would. The code is a chunk that returns the function, which
// it writes as a local one, as Lua's own programmers do.
class Lua {
 public:
  explicit Lua(const char* code) : state_(luaL_newstate()) {
    luaL_openlibs(state_);
    if (luaL_loadstring(state_, code) != LUA_OK || lua_pcall(state_, 0, 1, 0) != LUA_OK) {
      throw engine::Exception(lua_tostring(state_, -1));
    }
    function_ = luaL_ref(state_, LUA_REGISTRYINDEX);
  }
  Lua(const Lua&) = delete;
  ~Lua() { lua_close(state_); }

  double Call(lua_Integer argument) {
    lua_rawgeti(state_, LUA_REGISTRYINDEX, function_);
    lua_pushinteger(state_, argument);
    if (lua_pcall(state_, 1, 1, 0) != LUA_OK) throw engine::Exception(lua_tostring(state_, -1));
    const double result = lua_tonumber(state_, -1);
    lua_pop(state_, 1);
    return result;
  }

 private:
  lua_State* state_;
  int function_ = LUA_NOREF;
};

// Ticks a script that keeps what the function gives for the argument, and checks it.
// Such work goes past the budget of steps of a tick, which these lift, as Lua has none.
void TickKeeping(benchmark::State& state, Module module, const char* function, int argument, double expected) {
  module.Func("main", {Forever({Call("Keep", Call(function, argument))})});
  const int64_t budget = std::exchange(tql::Interpreter::steps_without_waiting, std::numeric_limits<int64_t>::max());
  TickMain(state, std::move(module));
  tql::Interpreter::steps_without_waiting = budget;
  CheckResult(state, Keep::kept, expected);
}

void CallLua(benchmark::State& state, const std::string& code, int argument, double expected) {
  Lua lua(code.c_str());
  double result = 0;
  for (auto _ : state) result = lua.Call(argument);
  CheckResult(state, result, expected);
}

// A script that never waits, as one from the server could be: the tick runs it until its budget of steps stops it, so
// the time of a tick is how long the game stands still for it. Both run as plain loops: the bare one without ticks, the
// other ticking the bound call of each pass.
void ScriptTickThatNeverWaits(benchmark::State& state, Nodes body) {
  Module module;
  module.Func("spin", {Set("i", 0), While(true, std::move(body))});
  module.Func("main", {Forever({Try({Call("spin")}), Call("Count")})});
  TickMain(state, std::move(module));
  state.counters["budget"] = static_cast<double>(tql::Interpreter::steps_without_waiting);
}

void ScriptTickOfALoopThatNeverWaits(benchmark::State& state) {
  ScriptTickThatNeverWaits(state, {Set("i", "i"_v + 1)});
}
BENCHMARK(ScriptTickOfALoopThatNeverWaits)->Unit(benchmark::kMillisecond)->Iterations(2);

void ScriptTickOfALoopOfCallsThatNeverWaits(benchmark::State& state) {
  ScriptTickThatNeverWaits(state, {Set("i", "i"_v + 1), Call("Count")});
}
BENCHMARK(ScriptTickOfALoopOfCallsThatNeverWaits)->Unit(benchmark::kMillisecond)->Iterations(2);

void ScriptFib30(benchmark::State& state) {
  Module module;
  module.Func("fib", {"n"}, {If("n"_v < 2, {Return("n"_v)}), Return(Call("fib", "n"_v - 1) + Call("fib", "n"_v - 2))});
  TickKeeping(state, std::move(module), "fib", kFibArgument, kFibResult);
}
BENCHMARK(ScriptFib30)->Unit(benchmark::kMillisecond);

void LuaFib30(benchmark::State& state) {
  CallLua(state, "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end return fib",
          kFibArgument, kFibResult);
}
BENCHMARK(LuaFib30)->Unit(benchmark::kMillisecond);

// The sum of the whole numbers below n, by a loop.
void DeclareSum(Module& module, Name name) {
  module.Func(std::move(name), {"n"},
              {
                  Set("s", 0),
                  Set("i", 0),
                  While("i"_v < "n"_v, {Set("s", "s"_v + "i"_v), Set("i", "i"_v + 1)}),
                  Return("s"_v),
              });
}

void ScriptLoopOf10MAdditions(benchmark::State& state) {
  Module module;
  DeclareSum(module, "sum");
  TickKeeping(state, std::move(module), "sum", kAdditions, kSumOfAdditions);
}
BENCHMARK(ScriptLoopOf10MAdditions)->Unit(benchmark::kMillisecond);

void LuaLoopOf10MAdditions(benchmark::State& state) {
  CallLua(state, "return function(n) local s, i = 0, 0 while i < n do s = s + i; i = i + 1 end return s end",
          kAdditions, kSumOfAdditions);
}
BENCHMARK(LuaLoopOf10MAdditions)->Unit(benchmark::kMillisecond);

// Shapes of the work that content does, each beside the same lines in Lua. Every function of the content waits on a
// bound call, so its calls run on their nodes: `OnNodes` turns off for the bench the ways that such calls cannot take,
// the instant functions, the calls in one step and the plain loops.
void OnNodes(benchmark::State& state, auto bench) {
  tql::InstantFunction::enabled = tql::FuncNodeAST::straight_enabled = tql::PlainLoop::enabled = false;
  bench(state);
  tql::InstantFunction::enabled = tql::FuncNodeAST::straight_enabled = tql::PlainLoop::enabled = true;
}

std::string LuaTickOfCalls() {
  std::string code = "local function identity(x) return x end return function(n) local r ";
  for (int i = 0; i < kCalls; ++i) code += "r = identity(n) ";
  return code + "return r end";
}

void LuaTickOf100CallsWithAReturn(benchmark::State& state) { CallLua(state, LuaTickOfCalls(), 1, 1); }
BENCHMARK(LuaTickOf100CallsWithAReturn);

void ScriptTickOf100CallsWithAReturnOnNodes(benchmark::State& state) {
  OnNodes(state, ScriptTickOf100CallsWithAReturn);
}
BENCHMARK(ScriptTickOf100CallsWithAReturnOnNodes);

// The shape of the content's own calls: a function of two parameters calls one that waits on a bound call for a tick
// or two and then gives a number through an `if`, and a `Forever` calls it again as it ends. Each tick begins, resumes
// or ends those calls; an iteration is 1,000 ticks, so that one iteration under callgrind is mostly those.
void ScriptThousandTicksOfCallsThatWait(benchmark::State& state) {
  Module module;
  module.Func("settle", {"n"}, {Call("WaitTicks", "n"_v), If("n"_v > 1, {Return("n"_v * 10)}), Return("n"_v)});
  module.Func("step", {"a", "b"}, {Set("w", Call("settle", "b"_v)), Return("a"_v + "w"_v)});
  module.Func("main",
              {Set("t", 0), Set("i", 0),
               Forever({Set("t", Call("step", "t"_v, "i"_v % 2 + 1)), Set("i", "i"_v + 1), Call("Keep", "t"_v)})});
  waits_ended = 0;
  TickMain(state, std::move(module), 1000);
  // A wait that ends ends its pass in the same tick: settle(1) gives 1, settle(2) 20.
  double expected = 0;
  for (int64_t k = 0; k < waits_ended; ++k) expected += k % 2 == 0 ? 1 : 20;
  CheckResult(state, Keep::kept, expected);
}
BENCHMARK(ScriptThousandTicksOfCallsThatWait);

// Ticks `sum`, which adds up what `read` makes of `a[i % 16]` over its passes, with `a` made of these.
void TickSumOfElements(benchmark::State& state, Module module, Nodes elements, Node (*read)(Node element)) {
  module.Func("sum", {"n"},
              {
                  Set("a", Array(std::move(elements))),
                  Set("s", 0),
                  Set("i", 0),
                  While("i"_v < "n"_v, {Set("s", "s"_v + read("a"_v["i"_v % kElements])), Set("i", "i"_v + 1)}),
                  Return("s"_v),
              });
  TickKeeping(state, std::move(module), "sum", kPasses, kSumOfElements);
}

void ScriptLoopOf1MElementReads(benchmark::State& state) {
  Nodes elements;
  for (int i = 0; i < kElements; ++i) elements.emplace_back(i);
  TickSumOfElements(state, {}, std::move(elements), [](Node element) { return element; });
}
BENCHMARK(ScriptLoopOf1MElementReads)->Unit(benchmark::kMillisecond);

void LuaLoopOf1MElementReads(benchmark::State& state) {
  CallLua(state,
          "local function sum(n) local a = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15} local s, i = 0, 0 "
          "while i < n do s = s + a[i % 16 + 1]; i = i + 1 end return s end return sum",
          kPasses, kSumOfElements);
}
BENCHMARK(LuaLoopOf1MElementReads)->Unit(benchmark::kMillisecond);

// The same over an array of records, as content reads a field of each element: a member of a script's class is read
// by its name, from the dictionary of the instance.
void ScriptLoopOf1MFieldsOfElements(benchmark::State& state) {
  Nodes items;
  for (int i = 0; i < kElements; ++i) items.push_back(Make("Item", {{"price", i}}));
  Module module;
  module.Class("Item", {{"name", "string"}, {"price", "float"}});
  TickSumOfElements(state, std::move(module), std::move(items), [](Node item) { return item.Get("Item.price"); });
}
BENCHMARK(ScriptLoopOf1MFieldsOfElements)->Unit(benchmark::kMillisecond);

void LuaLoopOf1MFieldsOfElements(benchmark::State& state) {
  CallLua(state,
          "local function sum(n) local a = {} for k = 0, 15 do a[k + 1] = {name = '', price = k} end "
          "local s, i = 0, 0 while i < n do s = s + a[i % 16 + 1].price; i = i + 1 end return s end return sum",
          kPasses, kSumOfElements);
}
BENCHMARK(LuaLoopOf1MFieldsOfElements)->Unit(benchmark::kMillisecond);

// The same over an array of vectors that the game binds, as content reads a member of a position: the member's getter
// reads the vector out of the value's numbers. The Lua twin reads a field of a table, as Lua's vectors mostly are.
void ScriptLoopOf1MMembersOfVectors(benchmark::State& state) {
  Nodes vectors;
  for (int i = 0; i < kElements; ++i) vectors.push_back(Call("vec3", 0, i, 0));
  TickSumOfElements(state, {}, std::move(vectors), [](Node vector) { return vector.Get("Vec3.y"); });
}
BENCHMARK(ScriptLoopOf1MMembersOfVectors)->Unit(benchmark::kMillisecond);

void LuaLoopOf1MMembersOfVectors(benchmark::State& state) {
  CallLua(state,
          "local function sum(n) local a = {} for k = 0, 15 do a[k + 1] = {x = 0, y = k, z = 0} end "
          "local s, i = 0, 0 while i < n do s = s + a[i % 16 + 1].y; i = i + 1 end return s end return sum",
          kPasses, kSumOfElements);
}
BENCHMARK(LuaLoopOf1MMembersOfVectors)->Unit(benchmark::kMillisecond);

Module CallsOf3Arguments() {
  Module module;
  module.Func("mix", {"a", "b", "c"}, {Return("a"_v + "b"_v - "c"_v)});
  module.Func("sum", {"n"},
              {
                  Set("s", 0),
                  Set("i", 0),
                  While("i"_v < "n"_v, {Set("s", Call("mix", "s"_v, "i"_v, 1)), Set("i", "i"_v + 1)}),
                  Return("s"_v),
              });
  return module;
}
constexpr double kSumOfMixes = double{kPasses} * (kPasses - 1) / 2 - kPasses;

void ScriptLoopOf1MCallsOf3Arguments(benchmark::State& state) {
  TickKeeping(state, CallsOf3Arguments(), "sum", kPasses, kSumOfMixes);
}
BENCHMARK(ScriptLoopOf1MCallsOf3Arguments)->Unit(benchmark::kMillisecond);

void ScriptLoopOf1MCallsOf3ArgumentsOnNodes(benchmark::State& state) {
  OnNodes(state, ScriptLoopOf1MCallsOf3Arguments);
}
BENCHMARK(ScriptLoopOf1MCallsOf3ArgumentsOnNodes)->Unit(benchmark::kMillisecond);

void LuaLoopOf1MCallsOf3Arguments(benchmark::State& state) {
  CallLua(state,
          "local function mix(a, b, c) return a + b - c end "
          "local function sum(n) local s, i = 0, 0 while i < n do s = mix(s, i, 1); i = i + 1 end return s end "
          "return sum",
          kPasses, kSumOfMixes);
}
BENCHMARK(LuaLoopOf1MCallsOf3Arguments)->Unit(benchmark::kMillisecond);

void ScriptLoopOf100KCallsOfALoop(benchmark::State& state) {
  Module module;
  DeclareSum(module, "inner");
  module.Func("outer", {"n"},
              {
                  Set("t", 0),
                  Set("j", 0),
                  While("j"_v < "n"_v, {Set("t", "t"_v + Call("inner", kInnerPasses)), Set("j", "j"_v + 1)}),
                  Return("t"_v),
              });
  TickKeeping(state, std::move(module), "outer", kOuterPasses,
              double{kOuterPasses} * kInnerPasses * (kInnerPasses - 1) / 2);
}
BENCHMARK(ScriptLoopOf100KCallsOfALoop)->Unit(benchmark::kMillisecond);

void LuaLoopOf100KCallsOfALoop(benchmark::State& state) {
  CallLua(state,
          "local function inner(n) local s, i = 0, 0 while i < n do s = s + i; i = i + 1 end return s end "
          "local function outer(n) local t, j = 0, 0 while j < n do t = t + inner(10); j = j + 1 end return t end "
          "return outer",
          kOuterPasses, double{kOuterPasses} * kInnerPasses * (kInnerPasses - 1) / 2);
}
BENCHMARK(LuaLoopOf100KCallsOfALoop)->Unit(benchmark::kMillisecond);

// A function that returns from inside an `if` in its loop. Its loop makes it no instant function; as nothing in it can
// wait, each call runs in one step, the loop without ticks.
constexpr double kSumOfFound = double{kOuterPasses} / 8 * (7 * 8 / 2);

void ScriptLoopOf100KCallsWithAnEarlyReturn(benchmark::State& state) {
  Module module;
  module.Func("find", {"n", "k"},
              {
                  Set("i", 0),
                  While("i"_v < "n"_v, {If("i"_v == "k"_v, {Return("i"_v)}), Set("i", "i"_v + 1)}),
                  Return(-1),
              });
  module.Func("outer", {"n"},
              {
                  Set("t", 0),
                  Set("j", 0),
                  While("j"_v < "n"_v, {Set("t", "t"_v + Call("find", kInnerPasses, "j"_v % 8)), Set("j", "j"_v + 1)}),
                  Return("t"_v),
              });
  TickKeeping(state, std::move(module), "outer", kOuterPasses, kSumOfFound);
}
BENCHMARK(ScriptLoopOf100KCallsWithAnEarlyReturn)->Unit(benchmark::kMillisecond);

void LuaLoopOf100KCallsWithAnEarlyReturn(benchmark::State& state) {
  CallLua(
      state,
      "local function find(n, k) local i = 0 while i < n do if i == k then return i end i = i + 1 end return -1 end "
      "local function outer(n) local t, j = 0, 0 while j < n do t = t + find(10, j % 8); j = j + 1 end return t end "
      "return outer",
      kOuterPasses, kSumOfFound);
}
BENCHMARK(LuaLoopOf100KCallsWithAnEarlyReturn)->Unit(benchmark::kMillisecond);

// Each pass makes a new text of a number; the function tells whether the last one is right.
void ScriptLoopOf100KTextsJoined(benchmark::State& state) {
  Module module;
  module.Func("join", {"n"},
              {
                  Set("t", ""),
                  Set("i", 0),
                  While("i"_v < "n"_v, {Set("t", "item " + ToText("i"_v)), Set("i", "i"_v + 1)}),
                  Return("t"_v == "item 99999"),
              });
  TickKeeping(state, std::move(module), "join", kOuterPasses, 1);
}
BENCHMARK(ScriptLoopOf100KTextsJoined)->Unit(benchmark::kMillisecond);

void LuaLoopOf100KTextsJoined(benchmark::State& state) {
  CallLua(state,
          "local function join(n) local t, i = '', 0 while i < n do t = 'item ' .. tostring(i); i = i + 1 end "
          "return t == 'item 99999' and 1 or 0 end return join",
          kOuterPasses, 1);
}
BENCHMARK(LuaLoopOf100KTextsJoined)->Unit(benchmark::kMillisecond);

void ScriptFib30OnNodes(benchmark::State& state) { OnNodes(state, ScriptFib30); }
BENCHMARK(ScriptFib30OnNodes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace script
