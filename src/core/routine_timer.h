// Runs a routine and tells when it takes too long. It never stops the routine.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace mochi {

// Advances every running measurement in each fixed step.
class ObjectTimer : public Component {
 public:
  struct Timing : Object {
    bool Reached() const { return time_passed >= time_limit; }
    void Step(float delta);

    float time_limit = 0;
    float time_passed = 0;
    Callback<> OnTimeLimitReached;
  };

  // The shared one, made on demand.
  static Ref<ObjectTimer> Get();

  // The measurement runs for as long as somebody holds it.
  Ref<Timing> Add(float time_limit, Callback<> on_limit_reached);

 private:
  void OnFixedStep() override;

  std::vector<Link<Timing>> timings_;
};

class RoutineTimer : public Object {
 public:
  explicit RoutineTimer(float time_limit) : time_limit(time_limit) {}

  Routine Invoke(Routine routine);
  void InvokeAndForget(Routine routine) { ObjectTimer::Get()->StartRoutine(Invoke(std::move(routine))); }

  float time_limit;
  Callback<> OnTimeLimitReached;        // At most once a run, while the routine still runs.
  Callback<bool> OnInvocationComplete;  // With whether the limit was reached.
};

}  // namespace mochi
