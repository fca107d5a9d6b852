// What a script's tick costs, beside the least that the same calls could cost.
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

struct Count : tql::BehaviorTreeTerminalNode {
  void init() override { ++count; }
  int64_t count = 0;
};

// Ticks an agent whose script makes these calls once in every tick.
void TickCalling(benchmark::State& state, const Node& call) {
  const auto symbols = tql::InitScripts(tql::UserBindings());
  symbols->define(New<tql::FuncBindSymbol>("Count", symbols->type("void"), New<Count>));
  Module module{.name = "bench"};
  module.Func("identity", {"x"}, {Return("x"_v)});
  module.Func("main", {Forever(Nodes(kCalls, call))});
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

}  // namespace
}  // namespace script
