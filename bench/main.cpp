#include <benchmark/benchmark.h>

#include <cstdlib>

#include "desktop/window/window.h"
#include "engine/base/engine_log.h"
#include "game_bench.h"

int main(int argc, char** argv) {
  engine::EngineLog::SetPrintThreshold(engine::LogType::Error);
  // The frames are drawn offscreen, where the software driver would fill them on the game's thread alone so that
  // pictures repeat; they are measured as a window draws them, on the threads that it gives the driver, unless told
  // otherwise.
  desktop::ShareSoftwareDrawing();
  mochi::GameBenchmarks game_benchmarks;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
