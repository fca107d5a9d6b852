// What a frame costs, beside the least that the same calls could cost.
#include "allocations.h"
#include "core/prelude.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr int kComponents = 5000;
constexpr int kRoutines = 1000;

struct Counter : Component {
  void OnStep() override { ++count; }
  Routine Count() {
    // The wait comes before the increment, so the first run up to it counts nothing.
    for (;; ++count) co_await NextFrame();
  }
  int64_t count = 0;
};

void FrameOfStepsAndRoutines(benchmark::State& state) {
  for (int i = 0; i < kComponents; ++i) {
    const auto counter = SceneObject::Create("counter")->AddComponent<Counter>();
    // The first 1,000 components also get a routine, so a frame makes 5,000 steps and resumes
    // 1,000 routines.
    if (i < kRoutines) counter->StartRoutine(counter->Count());
  }
  Frame::Run();
  {
    const bench::AllocationCounter allocations(state);
    for (auto _ : state) Frame::Run();
  }
  Scene::Clear();
}
BENCHMARK(FrameOfStepsAndRoutines);

// The least that the language asks of a coroutine. It starts suspended, and the handle does not
// free its frame, so whoever holds it must call destroy.
struct BareCoroutine {
  struct promise_type {
    BareCoroutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<> frame;
};

BareCoroutine CountBare(int64_t* count) {
  for (;; ++*count) co_await std::suspend_always();
}

void PlainLoopOfCallsAndResumes(benchmark::State& state) {
  std::vector<std::unique_ptr<Component>> components;
  std::vector<BareCoroutine> coroutines;
  for (int i = 0; i < kComponents; ++i) {
    auto counter = std::make_unique<Counter>();
    // The coroutine keeps a pointer into the component, which stays valid as the unique_ptr moves,
    // since the object itself stays put on the heap.
    if (i < kRoutines) coroutines.push_back(CountBare(&counter->count));
    components.push_back(std::move(counter));
  }
  for (auto _ : state) {
    // Called through the base class, so each step still costs a virtual call.
    for (const auto& component : components) component->OnStep();
    for (const BareCoroutine& coroutine : coroutines) coroutine.frame.resume();
  }
  // CountBare never finishes, so its frames are destroyed while suspended, before the components
  // they point into.
  for (const BareCoroutine& coroutine : coroutines) coroutine.frame.destroy();
}
BENCHMARK(PlainLoopOfCallsAndResumes);

}  // namespace
}  // namespace engine
