// What one save of a large world costs the main thread: encoding it, and handing the text to the preferences.

#include <benchmark/benchmark.h>

#include "app/save/game_state.h"
#include "app/save/state_helper.h"
#include "data/saved/data_game.h"
#include "engine/services/preferences.h"

namespace mochi {
namespace {

void SaveLargeWorld(benchmark::State& state) {
  DataGame played;
  for (uint32_t i = 0; i < 500; ++i) {
    played.world.stuffs.push_back(
        {81234, i, 200349044 + i, 266891723, i * 0.1f, 0.5f, -2, 1, 22.5f, 0, "clean", "sofa"});
  }
  for (uint32_t i = 0; i < 1000; ++i) played.world.match_three_results.push_back({81234, 99123456, i, 45000, 3, 1, 0});

  engine::Preferences preferences;
  DataGame record;
  for (auto _ : state) {
    record = played;  // As the services refill it.
    std::string text;
    benchmark::DoNotOptimize(StateHelper::SaveToString(record, text));
    preferences.SetString(GameState::PREFS_DATA_KEY, std::move(text));
  }
}
BENCHMARK(SaveLargeWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mochi
