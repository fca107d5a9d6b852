// What a script's tick costs, beside the least that the same calls could cost, and the same work in Lua.
#include <lua.hpp>

#include "allocations.h"
#include "pack/scripts/bundle_writer.h"
#include "script/runtime/agents/base_ai.h"
#include "script/runtime/interpreter.h"
#include "script/runtime/loading/script_host.h"
#include "script/runtime/symbols/func_symbols.h"

namespace script {
namespace {

using engine::New;

constexpr int kCalls = 100;
constexpr int kFibArgument = 30;
constexpr double kFibResult = 832040;
constexpr int kAdditions = 10'000'000;
constexpr double kSumOfAdditions = 49999995000000;

struct Count : tql::BehaviorTreeTerminalNode {
  void init() override { ++count; }
  int64_t count = 0;
};

// Keeps the number that a script gives it, so that the bench can tell that the work was done.
struct Keep : tql::BehaviorTreeTerminalNode {
  void init() override { kept = tql::Interpreter::instance().PopValue()->num(); }
  static inline double kept = 0;
};

// Ticks an agent whose "bench.main" runs once in every tick.
void TickMain(benchmark::State& state, Module module) {
  const auto symbols = tql::InitScripts(tql::UserBindings());
  symbols->define(New<tql::FuncBindSymbol>("Count", symbols->type("void"), New<Count>));
  const auto keep = New<tql::FuncBindSymbol>("Keep", symbols->type("void"), New<Keep>);
  keep->define(New<tql::FuncArgSymbol>("value", symbols->type("float")));
  symbols->define(keep);
  module.name = "bench";
  tql::ReloadScripts(*symbols, WriteBundle(MakeTrees({&module, 1}, *symbols), tql::ModuleFormat::Lz4));

  const auto agent = engine::SceneObject::Create("agent")->AddComponent<mochi::BaseAi>();
  agent->Add(mochi::ScriptNamed("bench.main"), /*run_now=*/true);
  {
    const bench::AllocationCounter allocations(state);
    for (auto _ : state) agent->Tick();
  }
  agent->Stop();
  agent->object()->Destroy();
  tql::Interpreter::instance().loaded_modules.clear();  // Or the game would look for this module in its own bundle.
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

void ScriptTickOf100CallsWithAReturn(benchmark::State& state) { TickCalling(state, Call("identity", 1)); }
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

void CheckResult(benchmark::State& state, double result, double expected) {
  if (result != expected) state.SkipWithError(::fmt::format("gave {}, not {}", result, expected).c_str());
}

// The same work in Lua, called through its C API as a game would.
class Lua {
 public:
  explicit Lua(const char* code) : state_(luaL_newstate()) {
    luaL_openlibs(state_);
    if (luaL_dostring(state_, code) != LUA_OK) throw engine::Exception(lua_tostring(state_, -1));
  }
  Lua(const Lua&) = delete;
  ~Lua() { lua_close(state_); }

  double Call(const char* function, lua_Integer argument) {
    lua_getglobal(state_, function);
    lua_pushinteger(state_, argument);
    if (lua_pcall(state_, 1, 1, 0) != LUA_OK) throw engine::Exception(lua_tostring(state_, -1));
    const double result = lua_tonumber(state_, -1);
    lua_pop(state_, 1);
    return result;
  }

 private:
  lua_State* state_;
};

// Ticks a script that keeps what the function gives for the argument, and checks it.
void TickKeeping(benchmark::State& state, Module module, const char* function, int argument, double expected) {
  module.Func("main", {Forever({Call("Keep", Call(function, argument))})});
  TickMain(state, std::move(module));
  CheckResult(state, Keep::kept, expected);
}

void CallLua(benchmark::State& state, const char* code, const char* function, int argument, double expected) {
  Lua lua(code);
  double result = 0;
  for (auto _ : state) result = lua.Call(function, argument);
  CheckResult(state, result, expected);
}

void ScriptFib30(benchmark::State& state) {
  Module module;
  module.Func("fib", {"n"}, {If("n"_v < 2, {Return("n"_v)}), Return(Call("fib", "n"_v - 1) + Call("fib", "n"_v - 2))});
  TickKeeping(state, std::move(module), "fib", kFibArgument, kFibResult);
}
BENCHMARK(ScriptFib30)->Unit(benchmark::kMillisecond);

void LuaFib30(benchmark::State& state) {
  CallLua(state, "function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end", "fib", kFibArgument,
          kFibResult);
}
BENCHMARK(LuaFib30)->Unit(benchmark::kMillisecond);

void ScriptLoopOf10MAdditions(benchmark::State& state) {
  Module module;
  module.Func("sum", {"n"},
              {
                  Set("s", 0),
                  Set("i", 0),
                  While("i"_v < "n"_v, {Set("s", "s"_v + "i"_v), Set("i", "i"_v + 1)}),
                  Return("s"_v),
              });
  TickKeeping(state, std::move(module), "sum", kAdditions, kSumOfAdditions);
}
BENCHMARK(ScriptLoopOf10MAdditions)->Unit(benchmark::kMillisecond);

void LuaLoopOf10MAdditions(benchmark::State& state) {
  CallLua(state, "function sum(n) local s, i = 0, 0 while i < n do s = s + i; i = i + 1 end return s end", "sum",
          kAdditions, kSumOfAdditions);
}
BENCHMARK(LuaLoopOf10MAdditions)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace script
