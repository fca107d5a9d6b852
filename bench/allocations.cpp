/*
 * Replaces the global operator new so that each call adds one to a count kept per thread. A
 * counter object notes its thread's count when built and reports the difference when destroyed.
 */
#include "allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local uint64_t allocations = 0;

}  // namespace

// The sanitizers bring their own allocator, and nothing measured under them means anything.
#if !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)
void* operator new(size_t size) {
  ++allocations;
  // malloc(0) may return null, which would be taken here for exhausted memory and throw.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
#endif

namespace bench {

AllocationCounter::AllocationCounter(benchmark::State& state) : state_(state), at_start_(allocations) {}

AllocationCounter::~AllocationCounter() {
  const auto count = static_cast<double>(allocations - at_start_);
  state_.counters["allocations"] = benchmark::Counter(count, benchmark::Counter::kAvgIterations);
}

}  // namespace bench
