// Counts the heap allocations of a benchmark's loop and reports them as "allocations" for each iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state);
  ~AllocationCounter();

 private:
  benchmark::State& state_;
  uint64_t at_start_;
};

}  // namespace bench
