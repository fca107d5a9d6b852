// What a script's tick costs, beside the least that the same calls could cost, and the same work in Lua.
#include <lua.hpp>

#include "allocations.h"
#include "pack/scripts/bundle_writer.h"
#include "pet/wishes/pet_interests.h"
#include "script/bindings/agent_parts.h"
#include "script/bindings/binder.h"
#include "script/registration/bindings_register.h"
#include "script/runtime/agents/ai.h"
#include "script/runtime/agents/base_ai.h"
#include "script/runtime/calls/func_nodes.h"
#include "script/runtime/interpreter.h"
#include "script/runtime/loading/script_host.h"
#include "script/runtime/nodes/plain_expressions.h"
#include "script/runtime/symbols/func_symbols.h"

namespace script {
namespace {

using engine::New;
using engine::Ref;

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

// Defines the bench's own nodes beside what `symbols` holds.
void DefineBenchNodes(tql::GlobalScope& symbols) {
  symbols.define(New<tql::FuncBindSymbol>("Count", symbols.type("void"), New<Count>));
  const auto keep = New<tql::FuncBindSymbol>("Keep", symbols.type("void"), New<Keep>);
  keep->define(New<tql::FuncArgSymbol>("value", symbols.type("float")));
  symbols.define(keep);
}

// Loads the module as "bench" and runs its "main" on the agent, which `tick` gives the ticks of one iteration.
void RunMain(benchmark::State& state, Module module, tql::GlobalScope& symbols, const Ref<mochi::BaseAi>& agent,
             const auto& tick) {
  module.name = "bench";
  tql::ReloadScripts(symbols, WriteBundle(MakeTrees({&module, 1}, symbols), tql::ModuleFormat::Lz4));
  Keep::kept = std::numeric_limits<double>::quiet_NaN();  // Or an earlier bench's number would pass for this one's.
  const auto script = agent->Add(mochi::ScriptNamed("bench.main"), /*run_now=*/true);
  {
    const bench::AllocationCounter allocations(state);
    for (auto _ : state) tick();
  }
  // Every main runs forever: one that ended stopped on an error or the budget of steps, and the ticks did nothing.
  if (script->currStatus != tql::BHS::RUNNING) state.SkipWithError("the script stopped before the bench ended");
  agent->Stop();
  agent->object()->Destroy();
  tql::Interpreter::instance().loaded_modules.clear();  // Or the game would look for this module in its own bundle.
}

// Ticks an agent whose "bench.main" runs once in every tick, `ticks` times an iteration.
void TickMain(benchmark::State& state, Module module, int ticks = 1) {
  const auto symbols = tql::InitScripts(tql::UserBindings());
  DefineBenchNodes(*symbols);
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
  const auto agent = engine::SceneObject::Create("agent")->AddComponent<mochi::BaseAi>();
  RunMain(state, std::move(module), *symbols, agent, [&] {
    for (int i = 0; i < ticks; ++i) agent->Tick();
  });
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

// Shapes of the work that content does, each beside the same lines in Lua.
std::string LuaTickOfCalls() {
  std::string code = "local function identity(x) return x end return function(n) local r ";
  for (int i = 0; i < kCalls; ++i) code += "r = identity(n) ";
  return code + "return r end";
}

void LuaTickOf100CallsWithAReturn(benchmark::State& state) { CallLua(state, LuaTickOfCalls(), 1, 1); }
BENCHMARK(LuaTickOf100CallsWithAReturn);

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

// A function that returns from inside an `if` in its loop.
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

// The shape of the cat's ticks at home, as content/scripts makes them: a `Forever` calls a function whose parallel
// walks, by a call of another that waits on the game for a few frames, while its other branch watches for a
// distraction in every tick: the agent's state, the spot that the cat has in mind (a position and a boolean that two
// variables take), a method of the position, and `Check`. The game's own functions, bound as it binds them, find their
// components on the agent, which has the cat's `Ai` and `PetInterests`; the wait, bound by the same binder, counts the
// bench's frames. Each iteration is 100 ticks, a frame each, after as many to warm up; the walks that end are
// counted, and checked.
constexpr int kTicksOfTheDay = 100;
constexpr int kFramesOfAWalk = 3;
int64_t frame_of_the_day = 0;

// The ticks of an iteration, each in a frame of its own; apart, for callgrind to count (`--toggle-collect`). The
// warm-up runs the same outside it.
template <class Tick>
void TickTheDay(const Tick& tick) {
  for (int i = 0; i < kTicksOfTheDay; ++i) {
    ++frame_of_the_day;
    tick();
  }
}
template <class Tick>
[[gnu::noinline]] void CountedDay(const Tick& tick) {
  TickTheDay(tick);
}

// A cat at a spot of its own, as the agents of both twins are.
Ref<mochi::Ai> MakeCat() {
  const auto cat = engine::SceneObject::Create("cat");
  cat->AddComponent<mochi::PetInterests>()->AddFloorInterest(engine::Vec3(1, 0, 2), false);
  return cat->AddComponent<mochi::Ai>();
}

// A walk that begins in tick t ends in tick t + 3, and the next one begins in the tick after.
void CheckWalks(benchmark::State& state, double walks, int64_t ticks) {
  CheckResult(state, walks, static_cast<double>(ticks / (kFramesOfAWalk + 1)));
}

void ScriptTicksOfTheCatsDay(benchmark::State& state) {
  using mochi::EnumScriptState;
  const auto symbols = tql::InitScripts(mochi::BingindsRegister());
  DefineBenchNodes(*symbols);
  mochi::bindings::Binder binder(*symbols);
  binder.Function("WaitFrames", {"frames"}, [](int32_t frames) {
    return mochi::bindings::Poll(
        [frames, start = frame_of_the_day] { return mochi::bindings::DoneIf(frame_of_the_day - start >= frames); });
  });
  constexpr std::string_view kBound[] = {"WaitFrames"};
  binder.Define(kBound);
  Module module;
  module.Func("walk", {"place"}, {Call("WaitFrames", kFramesOfAWalk)});
  module.Func("distraction", {"spot"},
              {
                  UntilFailure({
                      Call("StateIs", EnumScriptState::NORMAL),
                      SetEach({"now", "mandatory"}, Call("GetWalkingAreaDesiredPoint")),
                      Call("Check", "now"_v.Call("Vec3.Equals", "spot"_v)),
                  }),
                  Call("fail"),
              });
  module.Func("stroll", {"spot"}, {Paral({Seq({Call("walk", "spot"_v)}), Call("distraction", "spot"_v)})});
  module.Func("main", {
                          SetEach({"spot", "mandatory"}, Call("GetWalkingAreaDesiredPoint")),
                          Set("walks", 0),
                          Forever({Call("stroll", "spot"_v), Set("walks", "walks"_v + 1), Call("Keep", "walks"_v)}),
                      });
  frame_of_the_day = 0;
  const Ref<mochi::Ai> cat = MakeCat();
  const auto tick = [&] { cat->Tick(); };
  bool warm = false;
  RunMain(state, std::move(module), *symbols, cat, [&] {
    if (!std::exchange(warm, true)) TickTheDay(tick);
    CountedDay(tick);
  });
  CheckWalks(state, Keep::kept, frame_of_the_day + 1);
}
BENCHMARK(ScriptTicksOfTheCatsDay);

// The same in Lua: a coroutine resumed once a tick, which makes the same calls of the same game's work as C functions,
// and the checks of the parallel's other branch in each tick before it yields. A position is a userdata with a method.
namespace lua_day {

Ref<engine::SceneObject> agent;  // Whose tick it is, as the script's own functions find it.
double walks = 0;

int StateIs(lua_State* lua) {
  static mochi::bindings::AgentPart<mochi::Ai> kept;
  Ref<mochi::Ai> ai = kept.Kept(agent);
  if (!ai) kept.Keep(ai = agent->GetComponent<mochi::Ai>());
  const auto state = static_cast<mochi::EnumScriptState>(luaL_checkinteger(lua, 1));
  if (ai->state() == state) ai->state_set_frame = 0;
  lua_pushboolean(lua, ai->state() == state);
  return 1;
}

int WalkingAreaDesiredPoint(lua_State* lua) {
  static mochi::bindings::AgentPart<mochi::PetInterests> kept;
  Ref<mochi::PetInterests> interests = kept.Kept(agent);
  if (!interests) kept.Keep(interests = agent->GetComponent<mochi::PetInterests>());
  const Ref<mochi::PetFloorPositionInterest>& floor = interests->floor();
  *static_cast<engine::Vec3*>(lua_newuserdatauv(lua, sizeof(engine::Vec3), 0)) = floor->position;
  luaL_setmetatable(lua, "Vec3");
  lua_pushboolean(lua, floor->mandatory);
  return 2;
}

int Equals(lua_State* lua) {
  const auto& self = *static_cast<const engine::Vec3*>(luaL_checkudata(lua, 1, "Vec3"));
  const auto& v = *static_cast<const engine::Vec3*>(luaL_checkudata(lua, 2, "Vec3"));
  lua_pushboolean(lua, engine::SqrLength(self - v) < 1e-10f);
  return 1;
}

int Frame(lua_State* lua) {
  lua_pushinteger(lua, frame_of_the_day);
  return 1;
}

int Keep(lua_State* lua) {
  walks = luaL_checknumber(lua, 1);
  return 0;
}

constexpr const char* kCode = R"(
local state_is, walking_area_desired_point, frame, keep, NORMAL, frames_of_a_walk = ...
local yield = coroutine.yield

local function distracted(spot)
  if not state_is(NORMAL) then return true end
  local now, mandatory = walking_area_desired_point()
  return not now:Equals(spot)
end

-- Waits for the frames of a walk, unless the cat is distracted first.
local function walk(place, spot)
  local start = frame()
  while frame() - start < frames_of_a_walk do
    if distracted(spot) then return false end
    yield()
  end
  return true
end

local function stroll(spot) return walk(spot, spot) end

return function()
  local spot, mandatory = walking_area_desired_point()
  local walks = 0
  while true do
    stroll(spot)
    walks = walks + 1
    keep(walks)
    yield()
  end
end
)";

}  // namespace lua_day

void LuaTicksOfTheCatsDay(benchmark::State& state) {
  lua_State* const lua = luaL_newstate();
  const engine::ScopeExit close([&] { lua_close(lua); });
  luaL_openlibs(lua);
  luaL_newmetatable(lua, "Vec3");
  lua_newtable(lua);
  lua_pushcfunction(lua, lua_day::Equals);
  lua_setfield(lua, -2, "Equals");
  lua_setfield(lua, -2, "__index");
  lua_pop(lua, 1);
  if (luaL_loadstring(lua, lua_day::kCode) != LUA_OK) throw engine::Exception(lua_tostring(lua, -1));
  for (const lua_CFunction function :
       {lua_day::StateIs, lua_day::WalkingAreaDesiredPoint, lua_day::Frame, lua_day::Keep}) {
    lua_pushcfunction(lua, function);
  }
  lua_pushinteger(lua, static_cast<lua_Integer>(mochi::EnumScriptState::NORMAL));
  lua_pushinteger(lua, kFramesOfAWalk);
  if (lua_pcall(lua, 6, 1, 0) != LUA_OK) throw engine::Exception(lua_tostring(lua, -1));
  lua_State* const day = lua_newthread(lua);
  lua_pushvalue(lua, -2);
  lua_xmove(lua, day, 1);

  const Ref<mochi::Ai> cat = MakeCat();
  lua_day::agent = cat->object();
  lua_day::walks = 0;
  frame_of_the_day = 0;
  const auto resume = [&] {
    int results = 0;
    if (lua_resume(day, lua, 0, &results) != LUA_YIELD) throw engine::Exception(lua_tostring(day, -1));
    lua_pop(day, results);
  };
  resume();
  TickTheDay(resume);
  for (auto _ : state) CountedDay(resume);
  CheckWalks(state, lua_day::walks, frame_of_the_day + 1);
  lua_day::agent = nullptr;
  cat->object()->Destroy();
}
BENCHMARK(LuaTicksOfTheCatsDay);

}  // namespace
}  // namespace script
