/*
 * Provides waits that poll a condition once a frame, and pooled runners: Instantiate supplies one,
 * Run starts routines on its host, and WaitAndRelease waits for them and returns it to the pool.
 */
#include "core/waits.h"

namespace mochi {

Routine Utils::WaitFor(std::function<bool()> condition, float delay) {
  for (float held = 0; held <= delay;) {
    // One failed check sets the held time back to 0, so the delay counts anew.
    held = condition() ? held + Time::delta() : 0;
    co_await NextFrame();
  }
}

Routine Utils::WaitUntil(std::function<bool()> condition, float timeout) {
  while (!condition()) {
    co_await NextFrame();
    timeout -= Time::delta();
    // Running out of time ends the wait normally, so a caller that must know the outcome has to
    // check the condition itself.
    if (timeout <= 0) co_return;
  }
}

namespace {

std::vector<Ref<RoutineMultiRunner>>& Pool() { return Immortal<std::vector<Ref<RoutineMultiRunner>>>(); }

}  // namespace

Ref<RoutineMultiRunner> RoutineMultiRunner::Instantiate(const Ref<Component>& host) {
  std::vector<Ref<RoutineMultiRunner>>& pool = Pool();
  if (pool.empty()) return New<RoutineMultiRunner>(host);
  const Ref<RoutineMultiRunner> runner = std::move(pool.back());
  pool.pop_back();
  runner->runner_ = host;
  return runner;
}

void RoutineMultiRunner::Run(Routine routine) {
  Error::Verify(runner_ != nullptr, "Attempt to run coroutine over already release runner");
  const RoutineHandle started = runner_->StartRoutine(std::move(routine));
  running_.push_back(started);
}

// A routine that throws or is stopped has ended too, so it cannot hang the wait.
Routine RoutineMultiRunner::WaitAndRelease() {
  co_await WaitWhile([this] { return std::ranges::any_of(running_, &RoutineHandle::is_running); });
  // An unset host makes a late Run fail. Both fields are reset before the pool can hand the runner
  // out again.
  runner_ = nullptr;
  running_.clear();
  Pool().emplace_back(this);
}

}  // namespace mochi
