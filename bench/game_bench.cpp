#include "game_bench.h"

#include "allocations.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "data/saved/data_game.h"
#include "drive/auto_player.h"
#include "drive/move_choice.h"
#include "drive/prepared_game.h"
#include "engine/scene/frame.h"
#include "home/decor/stuff_collection.h"
#include "m3/core/field/field.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/level/slot_settings.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/levels/match_three.h"
#include "m3/pieces/cells/slot.h"

namespace mochi {
namespace {

// Five colours on 81 cells, with a goal that pieces fly to and that is never reached.
Ref<LevelProfile> EndlessLevel() {
  const auto level = New<LevelProfile>();
  level->spawned_colors_ids = {0, 1, 2, 3, 4};
  level->random = EnumRandomType::Rigged;
  level->targets = {{EnumMatchThreeGoal::Color, 0, 1'000'000}};
  level->limit = 1'000'000;
  for (int i = 0; i < 81; ++i) {
    SlotSettings& cell = *level->slots.emplace_back(New<SlotSettings>());
    cell.position = {i % 9, i / 9};
    cell.chip = "SimpleChip";
    cell.generator = cell.position.y == 8;
  }
  return level;
}

// The next move is made the moment that the board has settled.
void KeepPlaying(SessionAssistant& session) {
  if (!session.isPlaying || session.chips_swapping.is_special() || session.HasUnfinishedAutoBusinesses()) return;
  const std::optional<drive::BoardMove> move = drive::ChooseMove(session);
  if (!move) return;
  const Ref<Chip> from = session.field->GetSlot(move->from)->chip(), to = session.field->GetSlot(move->to)->chip();
  move->is_tap() ? void(session.TapOnChip(from)) : session.SwapByPlayer(from, to);
}

// A frame that the system put aside for other work would otherwise count as slow.
double ThreadSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec * 1e-9;
}

// Without drawing.
void FrameOfALevelInConstantPlay(benchmark::State& state, drive::Driver& game) {
  drive::AutoPlayer(game).StartLevel(EndlessLevel());
  SessionAssistant& session = *SessionAssistant::main;
  std::vector<double> frames;
  frames.reserve(state.max_iterations);
  for (auto _ : state) {
    KeepPlaying(session);
    const double start = ThreadSeconds();
    Frame::Run();
    state.SetIterationTime(frames.emplace_back(ThreadSeconds() - start));
  }
  std::ranges::sort(frames);
  state.counters["moves"] = session.swapEvent;
  state.counters["p99_us"] = frames[frames.size() * 99 / 100] * 1e6;
  state.counters["times_real_time"] = frames.size() / 60.0 / std::reduce(frames.begin(), frames.end());
}

// The main thread's share: gathering the services' rows, encoding them, and handing the text to the preferences.
void SaveLargeWorld(benchmark::State& state) {
  std::vector<DataStuff> decor(500, GameState::data().world.stuffs.at(0));
  for (uint32_t i = 0; i < decor.size(); ++i) decor[i].id = i + 1;
  G::engine->stuff->Load(decor, /*additive=*/false);
  std::vector<DataMatchThreeResult> results;
  for (uint32_t i = 0; i < 1000; ++i) results.push_back({G::PLAYER_ID(), 99123456, i, 45000, 3, 1, 0});
  G::engine->m3->Load(results);

  for (auto _ : state) {
    GameState::MarkNeedSave();
    GameState::SaveIfNeeded();
  }
  const DataWorld& saved = GameState::data().world;
  state.counters["rows"] = saved.stuffs.size() + saved.match_three_results.size();
}

}  // namespace

GameBenchmarks::GameBenchmarks() {
  const auto level = [this](benchmark::State& state) { FrameOfALevelInConstantPlay(state, game()); };
  benchmark::RegisterBenchmark("FrameOfALevelInConstantPlay", level)
      ->Iterations(20'000)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);

  const auto save = [this](benchmark::State& state) {
    game();
    SaveLargeWorld(state);
  };
  benchmark::RegisterBenchmark("SaveLargeWorld", save)->Iterations(500)->Unit(benchmark::kMicrosecond);
}

drive::Driver& GameBenchmarks::game() {
  if (!game_) drive::WaitForHome(game_.emplace(desktop::Options{.prepared = true}));
  return *game_;
}

}  // namespace mochi
