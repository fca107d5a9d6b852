#include "engine/routine/waits.h"

#include "engine/routine/task.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

// Sixty steps of 1/60 s must count as a second, however they round.
constexpr double kTolerance = 1e-5;

double Now(TimeMode mode) { return mode == TimeMode::Scaled ? Time::precise_time() : Time::precise_unscaled_time(); }

}  // namespace

void Wait::await_suspend(detail::Frame frame) noexcept { frame.promise().task->Suspend(*this); }

WaitSeconds::WaitSeconds(float seconds, TimeMode mode) : mode_(mode), deadline_(Now(mode) + seconds - kTolerance) {}

bool WaitSeconds::IsOver() { return !(Now(mode_) < deadline_); }

}  // namespace engine
