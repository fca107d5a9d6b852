#include <benchmark/benchmark.h>

#include "engine/base/engine_log.h"

int main(int argc, char** argv) {
  engine::EngineLog::SetPrintThreshold(engine::LogType::Error);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
