#include "game_bench.h"

#include <GLES3/gl3.h>

#include "allocations.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "app/save/state_helper.h"
#include "app/save/world_check.h"
#include "data/saved/data_game.h"
#include "desktop/gl/gl_device.h"
#include "drive/auto_player.h"
#include "drive/census.h"
#include "drive/move_choice.h"
#include "drive/prepared_game.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_device.h"
#include "engine/render/rendering.h"
#include "engine/render/screen.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "home/camera/in_room_camera.h"
#include "home/decor/stuff_collection.h"
#include "m3/core/field/field.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/level/slot_settings.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/levels/match_three.h"
#include "m3/pieces/cells/slot.h"
#include "ui/window_layer.h"
#include "ui/windows/settings_window.h"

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

// The endless board with what weighs most on a frame: jelly under every piece, blocks that never break, blocks and
// weed that do, and a bomb of each kind to start with. Play makes more bombs as it goes.
Ref<LevelProfile> BusyLevel() {
  const Ref<LevelProfile> level = EndlessLevel();
  for (const Ref<SlotSettings>& cell : level->slots) {
    const int x = cell->position.x, y = cell->position.y;
    cell->jelly_level = 1 + (x + y) % 2;
    if ((x == 0 || x == 8) && (y == 2 || y == 5)) {
      cell->block_type = "ImmortalBlock";
      cell->block_level = 1;
    } else if (y == 4 && x % 2 == 0) {
      cell->block_type = "Block";
      cell->block_level = 3;
    } else if (y == 1 && x % 3 == 1) {
      cell->block_type = "Weed";
      cell->block_level = 1;
    }
  }
  const std::pair<int, const char*> bombs[] = {{20, "Bomb1"}, {24, "Bomb2"}, {56, "Bomb3"}, {60, "UltraColorBomb"}};
  for (const auto& [cell, chip] : bombs) level->slots[cell]->chip = chip;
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

double Seconds(clockid_t clock) {
  timespec now;
  clock_gettime(clock, &now);
  return now.tv_sec + now.tv_nsec * 1e-9;
}

// A frame that the system put aside for other work would otherwise count as slow.
double ThreadSeconds() { return Seconds(CLOCK_THREAD_CPUTIME_ID); }

double Percentile(std::vector<double> values, int percent) {
  std::ranges::sort(values);
  return values[values.size() * percent / 100];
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
  state.counters["moves"] = session.swapEvent;
  state.counters["p99_us"] = Percentile(frames, 99) * 1e6;
  state.counters["times_real_time"] = frames.size() / 60.0 / std::reduce(frames.begin(), frames.end());
}

// Frames as the window runs them, at its size: the game's own work on the main thread, then the drawing of the screen
// until its last pixel is there. `between` runs before each frame, unmeasured. The first few frames go unmeasured
// too: the driver builds its programs as they are first used, and the still pictures are drawn. `before_drawing` runs
// between the work and the drawing, unmeasured.
// With `presents`, each frame is drawn as the window presents it, which draws nothing where nothing shows otherwise.
void MeasureDrawnFrames(
    benchmark::State& state, const std::function<void()>& between, const std::function<void()>& before_drawing = [] {},
    bool presents = false) {
  constexpr int kWarmUp = 10;
  // As the window's screen does under a driver that fills pixels in software, the offscreen one keeps its pixels.
  auto* gl = dynamic_cast<desktop::GlDevice*>(FindService<GraphicsDevice>());
  if (gl) gl->set_screen_kept(true);
  int presents_drawn = 0;
  double changed = 0;
  const auto draw_screen = [&] {
    if (!presents || !gl) return Rendering::DrawScreen();
    if (!gl->DrawToPresent(Rendering::DrawScreen)) return;
    ++presents_drawn;
    for (const Rect& rect : gl->screen_changes()) changed += rect.width() * rect.height();
  };
  for (int i = 0; i < kWarmUp; ++i) {
    between();
    Frame::Run();
    before_drawing();
    draw_screen();
    glFinish();
  }
  presents_drawn = 0;
  changed = 0;
  const GraphicsDevice& device = Service<GraphicsDevice>();
  std::vector<double> work, drawing, drawing_cpu, drawing_main, frames;
  for (auto* times : {&work, &drawing, &drawing_cpu, &drawing_main, &frames}) times->reserve(state.max_iterations);
  double draw_calls = 0;
  int most_draw_calls = 0;
  for (auto _ : state) {
    between();
    const double start = ThreadSeconds();
    Frame::Run();
    work.push_back(ThreadSeconds() - start);
    before_drawing();
    const double drawing_start = Seconds(CLOCK_MONOTONIC), drawing_cpu_start = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double drawing_main_start = ThreadSeconds();
    draw_screen();
    glFinish();
    drawing.push_back(Seconds(CLOCK_MONOTONIC) - drawing_start);
    drawing_cpu.push_back(Seconds(CLOCK_PROCESS_CPUTIME_ID) - drawing_cpu_start);
    drawing_main.push_back(ThreadSeconds() - drawing_main_start);
    state.SetIterationTime(frames.emplace_back(work.back() + drawing.back()));
    draw_calls += device.draw_calls();
    most_draw_calls = std::max(most_draw_calls, device.draw_calls());
  }
  state.counters["work_p50_us"] = Percentile(work, 50) * 1e6;
  state.counters["work_p99_us"] = Percentile(work, 99) * 1e6;
  state.counters["draw_p50_ms"] = Percentile(drawing, 50) * 1e3;
  state.counters["draw_p99_ms"] = Percentile(drawing, 99) * 1e3;
  // All of the driver's threads together: a busy machine stretches the time, and hardly this.
  state.counters["draw_cpu_p50_ms"] = Percentile(drawing_cpu, 50) * 1e3;
  // The game's thread alone: the driver shades vertices and sorts triangles into tiles there, before its other threads
  // can fill a pixel.
  state.counters["draw_main_p50_ms"] = Percentile(drawing_main, 50) * 1e3;
  state.counters["draw_main_p99_ms"] = Percentile(drawing_main, 99) * 1e3;
  state.counters["fps_p99"] = 1 / Percentile(frames, 99);
  state.counters["draw_calls"] = draw_calls / static_cast<double>(frames.size());
  state.counters["most_draw_calls"] = most_draw_calls;
  if (!presents) return;
  // Of the frames, and of the screen that they changed.
  state.counters["drawn_share"] = presents_drawn / static_cast<double>(frames.size());
  state.counters["changed_share"] = changed / frames.size() / Screen::width() / Screen::height();
}

// The furnished room, with the cat going about its day.
void FrameAtHome(benchmark::State& state, drive::Driver& game) {
  drive::WaitForHome(game);
  MeasureDrawnFrames(state, [] {});
}

// The decor store open over the room, where the cat sits and watches in view, drawn as the window presents it.
void FrameInTheDecorStore(benchmark::State& state, drive::Driver& game) {
  drive::WaitForHome(game);
  game.Tap("ButtonDecor");
  game.Wait(4);
  MeasureDrawnFrames(state, [] {}, [] {}, true);
  game.Tap("btn_close");
  game.Wait(1);
}

// Writes a buffer twice the size of the last level of cache, so that the next frame finds none of its code or data
// there, as after a frame drawn whole, whose driver threads pass more memory than that through the caches.
void EvictCaches() {
  constexpr size_t kBytes = 64 << 20, kLine = 64;
  static std::vector<uint8_t> buffer(kBytes);
  for (size_t i = 0; i < kBytes; i += kLine) ++buffer[i];
  benchmark::DoNotOptimize(buffer.data());
  benchmark::ClobberMemory();
}

// Apart, so that callgrind can count these frames alone: `--toggle-collect='*RunFrameFromColdCaches*'`.
[[gnu::noinline]] void RunFrameFromColdCaches() { Frame::Run(); }

// The room's frames, undrawn, each after the caches have been emptied: its work at p50 is what the slowest frames of
// `FrameAtHome` pay. Under callgrind with `--cache-sim=yes`, the misses are those of a frame with cold caches.
void FrameAtHomeFromColdCaches(benchmark::State& state, drive::Driver& game) {
  drive::WaitForHome(game);
  std::vector<double> work;
  work.reserve(state.max_iterations);
  {
    const bench::AllocationCounter allocations(state);
    for (auto _ : state) {
      EvictCaches();
      const double start = ThreadSeconds();
      RunFrameFromColdCaches();
      state.SetIterationTime(work.emplace_back(ThreadSeconds() - start));
    }
  }
  state.counters["work_p50_us"] = Percentile(work, 50) * 1e6;
  state.counters["work_p99_us"] = Percentile(work, 99) * 1e6;
}

// The camera swaying across in every frame, as it glides after the cat: each frame is drawn whole. The camera is moved
// for the drawing alone, and stands where its own steps left it for the next.
void MeasureFramesAsTheCameraGlides(benchmark::State& state) {
  const Ref<Camera> room_camera = Scene::FindComponent<InRoomCamera>()->engine_camera();
  SceneObject* const camera = &room_camera->owner();
  Vec3 own = camera->position();
  int frame = 0;
  MeasureDrawnFrames(
      state, [&] { camera->set_position(own); },
      [&] {
        own = camera->position();
        camera->set_position(own + Vec3(0.5f * std::sin(++frame * 0.05f), 0, 0));
      });
  camera->set_position(own);
}

// The furnished room as the camera glides after the cat, with nothing kept from frame to frame: a room frame at its
// dearest to fill.
void FrameAtHomeAsTheCameraGlides(benchmark::State& state, drive::Driver& game) {
  drive::WaitForHome(game);
  MeasureFramesAsTheCameraGlides(state);
  game.Wait(1);
}

// The same under the settings window, whose panel hides the middle of the room.
void FrameUnderAWindowAsTheCameraGlides(benchmark::State& state, drive::Driver& game) {
  drive::WaitForHome(game);
  const Ref<SettingsWindow> window = G::windows->GetOrCreateWindow<SettingsWindow>();
  window->ShowFromRoom();
  game.Wait(1);
  MeasureFramesAsTheCameraGlides(state);
  window->Close();
  game.Wait(1);
}

void FrameOfABusyBoard(benchmark::State& state, drive::Driver& game) {
  drive::AutoPlayer(game).StartLevel(BusyLevel());
  SessionAssistant& session = *SessionAssistant::main;
  MeasureDrawnFrames(state, [&] { KeepPlaying(session); });
  state.counters["moves"] = session.swapEvent;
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

// A start on a saved world of as many decor in the room as the argument says, as an edited save or a server could give
// it, from the text of the save to the room shown: the read of the text, the gate, the game built from it, and the room
// with its views. The first iteration starts on the world as it was made, the second on what the game saved of it, as
// the next start does. The running game is replaced through the same way as a world from the server, so this runs
// last; its peer, with 0, is the same start on the prepared world as it is. With a second argument of 1 the decor is
// of a prototype that the content lacks, as a later version's would be.
void StartOnManyDecor(benchmark::State& state, drive::Driver& game) {
  const auto kDecor = static_cast<uint32_t>(state.range(0));
  drive::WaitForHome(game);
  GameState::MarkNeedSave();
  GameState::SaveIfNeeded();
  DataGame made = GameState::data();
  const DataStuff model = made.world.stuffs.at(0);
  if (kDecor > 0) made.world.stuffs.clear();
  for (uint32_t i = 1; i <= kDecor; ++i) {
    DataStuff& row = made.world.stuffs.emplace_back(model);
    row.id = i;
    row.x = model.x + static_cast<float>(i % 7);
    if (state.range(1)) row.proto_id = 0x0ABCDEF1;  // No config's: a later version's decor.
  }
  std::string text;
  if (StateHelper::SaveToString(made, text) != MetaIoError::SUCCESS) return state.SkipWithError("the save");
  const size_t resident_before = drive::Census::Take().resident_kb;
  std::vector<double> seconds, frames;
  for (auto _ : state) {
    const double start = Seconds(CLOCK_MONOTONIC), cpu_start = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    ArrivingWorld arriving{.source = "The saved game", .own_key = G::engine->player->string_id};
    if (GameState::Decode(text, arriving.game, &arriving.misfit_numbers) != GameState::Decoded::Whole)
      return state.SkipWithError("the read of the save");
    WorldGate::Verdict verdict = WorldGate::Admit(std::move(arriving), Engine::conf());
    if (!verdict.world) return state.SkipWithError(verdict.refusal.c_str());
    const RoutineHandle start_up = G::self->StartRoutine(G::self->ApplyState(std::move(*verdict.world)));
    int ran = 0;
    game.Until([&] { return ++ran && !start_up.is_running(); }, "the room");
    drive::WaitForHome(game);
    state.SetIterationTime(seconds.emplace_back(Seconds(CLOCK_MONOTONIC) - start));
    state.counters[seconds.size() == 1 ? "first_cpu_s" : "next_cpu_s"] = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_start;
    frames.push_back(ran);
    GameState::MarkNeedSave();
    GameState::SaveIfNeeded();
    text = Service<Preferences>().GetString(GameState::PREFS_DATA_KEY);
  }
  state.counters["first_s"] = seconds.at(0);
  state.counters["next_s"] = seconds.at(1);
  state.counters["frames"] = frames.at(0);
  state.counters["decor_saved"] = GameState::data().world.stuffs.size();
  state.counters["resident_MB"] = drive::Census::Take().resident_kb / 1024.0;
  state.counters["resident_before_MB"] = resident_before / 1024.0;
}

}  // namespace

GameBenchmarks::GameBenchmarks() {
  // The room goes first, as the levels leave the game on a board. 300 frames are five seconds of play.
  const auto home = [this](benchmark::State& state) { FrameAtHome(state, game()); };
  benchmark::RegisterBenchmark("FrameAtHome", home)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);
  const auto store = [this](benchmark::State& state) { FrameInTheDecorStore(state, game()); };
  benchmark::RegisterBenchmark("FrameInTheDecorStore", store)
      ->Iterations(300)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  const auto cold = [this](benchmark::State& state) { FrameAtHomeFromColdCaches(state, game()); };
  benchmark::RegisterBenchmark("FrameAtHomeFromColdCaches", cold)
      ->Iterations(300)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
  const auto glides = [this](benchmark::State& state) { FrameAtHomeAsTheCameraGlides(state, game()); };
  benchmark::RegisterBenchmark("FrameAtHomeAsTheCameraGlides", glides)
      ->Iterations(300)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  const auto window = [this](benchmark::State& state) { FrameUnderAWindowAsTheCameraGlides(state, game()); };
  benchmark::RegisterBenchmark("FrameUnderAWindowAsTheCameraGlides", window)
      ->Iterations(300)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  const auto busy = [this](benchmark::State& state) { FrameOfABusyBoard(state, game()); };
  benchmark::RegisterBenchmark("FrameOfABusyBoard", busy)
      ->Iterations(300)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);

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

  const auto decor = [this](benchmark::State& state) { StartOnManyDecor(state, game()); };
  benchmark::RegisterBenchmark("StartOnManyDecor", decor)
      ->Args({0, 0})
      ->Args({100'000, 0})
      ->Args({100'000, 1})
      ->Iterations(2)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

drive::Driver& GameBenchmarks::game() {
  if (!game_) drive::WaitForHome(game_.emplace(desktop::Options{.prepared = true}));
  return *game_;
}

}  // namespace mochi
