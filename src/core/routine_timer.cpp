/*
 * Measures running routines in fixed steps. RoutineTimer holds a measurement while it awaits its
 * routine, and the shared ObjectTimer steps those that are still held.
 */
#include "core/routine_timer.h"

namespace mochi {

void ObjectTimer::Timing::Step(float delta) {
  // Comparing before and after calls back only on the step that crosses the limit. A limit of 0 is
  // reached from the start, so its callback is not called.
  const bool was_reached = Reached();
  time_passed += delta;
  if (Reached() && !was_reached) OnTimeLimitReached();
}

Ref<ObjectTimer> ObjectTimer::Get() {
  Link<ObjectTimer>& instance = Immortal<Link<ObjectTimer>>();
  if (!instance) instance = SceneObject::Create("timer")->AddComponent<ObjectTimer>();
  return instance;
}

Ref<ObjectTimer::Timing> ObjectTimer::Add(float time_limit, Callback<> on_limit_reached) {
  const auto timing = New<Timing>();
  timing->time_limit = time_limit;
  timing->OnTimeLimitReached = std::move(on_limit_reached);
  timings_.push_back(timing);
  return timing;
}

void ObjectTimer::OnFixedStep() {
  std::erase(timings_, nullptr);
  // Goes by index and tests each link again, because a callback may add a measurement, which can
  // move the vector's storage, or release one.
  for (size_t i = 0; i < timings_.size(); ++i) {
    if (timings_[i]) timings_[i]->Step(Time::kFixedStep);
  }
}

Routine RoutineTimer::Invoke(Routine routine) {
  // Kept in a local, so the measurement lives until the routine is done and can still be asked
  // afterwards.
  const Ref<ObjectTimer::Timing> timing = ObjectTimer::Get()->Add(time_limit, OnTimeLimitReached);
  co_await std::move(routine);
  OnInvocationComplete(timing->Reached());
}

}  // namespace mochi
