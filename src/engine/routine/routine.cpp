/*
 * Hands a nested routine to the outer one's task, whose loop resumes it next, and rethrows in the
 * outer routine what the nested one threw.
 */
#include "engine/routine/routine.h"

#include "engine/routine/task.h"

namespace engine {

Routine::~Routine() {
  if (frame_) frame_.destroy();
}

Routine::Awaiter Routine::operator co_await() && { return Awaiter(std::move(*this)); }

void Routine::Awaiter::await_suspend(detail::Frame outer) const noexcept {
  outer.promise().task->Enter(nested_.frame_);
}

void Routine::Awaiter::await_resume() const {
  if (nested_ && nested_.frame_.promise().exception) std::rethrow_exception(nested_.frame_.promise().exception);
}

}  // namespace engine
