// What a 9 x 9 level costs in constant play, without drawing.
#include "allocations.h"
#include "drive/auto_player.h"
#include "drive/move_choice.h"
#include "engine/scene/frame.h"
#include "m3/core/field/field.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/level/slot_settings.h"
#include "m3/core/session/session_assistant.h"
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

void FrameOfALevelInConstantPlay(benchmark::State& state) {
  drive::Driver game({.prepared = true});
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
// There is one game to a process, so it must run only once.
BENCHMARK(FrameOfALevelInConstantPlay)->Iterations(20'000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mochi
