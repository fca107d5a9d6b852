#include <benchmark/benchmark.h>

#include "engine/base/engine_log.h"
#include "game_bench.h"

int main(int argc, char** argv) {
  engine::EngineLog::SetPrintThreshold(engine::LogType::Error);
  mochi::GameBenchmarks game_benchmarks;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
