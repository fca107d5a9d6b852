#include "engine/routine/task.h"

#include <algorithm>

#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

struct Schedule {
  std::vector<Ref<Task>> tasks;
  bool has_ended_tasks = false;
  uint64_t visits[3] = {};
  bool is_awaited[3] = {};
};

// A wait resumes only at a later visit of its point than the one it began in. For the frame's own point the whole
// frame is one visit, so that a wait begun in a frame step does not end later in that frame.
uint64_t CurrentVisit(ResumePoint point) {
  return point == ResumePoint::Frame ? Time::frame_count() : Immortal<Schedule>().visits[static_cast<int>(point)];
}

}  // namespace

Task::Task(Routine root) : innermost_(root.frame_), root_(std::move(root)) { innermost_.promise().task = this; }

void Task::Start() {
  Immortal<Schedule>().tasks.emplace_back(this);
  Run();
}

void Task::Stop() {
  over_ = true;
  if (!running_) Unwind();
}

void Task::ResumeAll(ResumePoint point) {
  Schedule& schedule = Immortal<Schedule>();
  ++schedule.visits[static_cast<int>(point)];
  if (std::exchange(schedule.has_ended_tasks, false)) {
    std::erase_if(schedule.tasks, [](const Ref<Task>& task) { return task.get()->over_; });
  }

  bool& is_awaited = schedule.is_awaited[static_cast<int>(point)];
  if (!std::exchange(is_awaited, false)) return;
  const uint64_t visit = CurrentVisit(point);
  for (size_t i = 0, count = schedule.tasks.size(); i < count; ++i) {
    Task& task = *schedule.tasks[i];
    if (!task.wait_ || task.point_ != point) continue;
    is_awaited = true;
    if (task.waiting_since_ < visit) task.Poll();
  }
}

size_t Task::CountLive() {
  return std::ranges::count_if(Immortal<Schedule>().tasks, [](const Ref<Task>& task) { return !task->over_; });
}

void Task::Enter(detail::Frame nested) {
  nested.promise().task = this;
  nested.promise().outer = std::exchange(innermost_, nested);
}

void Task::Suspend(Wait& wait) {
  wait_ = &wait;
  point_ = wait.point_;
  waiting_since_ = CurrentVisit(point_);
  Immortal<Schedule>().is_awaited[static_cast<int>(point_)] = true;
}

void Task::Poll() {
  // A condition lives in the routine's frame and may stop that routine, so it counts as running too.
  bool is_wait_over = true;
  running_ = true;
  try {
    is_wait_over = wait_->IsOver();
  } catch (...) {
    wait_->failure_ = std::current_exception();
  }
  running_ = false;

  if (over_) {
    Unwind();
  } else if (is_wait_over) {
    Run();
  }
}

void Task::Run() {
  wait_ = nullptr;
  running_ = true;
  // Entering and leaving a nested routine both come back here, which costs neither a frame nor stack.
  while (innermost_ && !wait_) {
    innermost_.resume();
    if (innermost_.done()) innermost_ = innermost_.promise().outer;
  }
  running_ = false;

  if (!innermost_) {
    Finish();
  } else if (over_) {
    Unwind();
  }
}

void Task::Finish() {
  const std::exception_ptr exception = root_.frame_.promise().exception;
  over_ = true;
  Unwind();

  bool is_handed_on = false;
  for (const Ref<Task> joiner : std::exchange(joiners_, {})) {
    if (!joiner || !joiner->wait_) continue;
    is_handed_on = true;
    joiner->wait_->failure_ = exception;
    joiner->Run();
  }
  if (exception && !is_handed_on) Guarded([&] { std::rethrow_exception(exception); });
}

void Task::Unwind() {
  wait_ = nullptr;
  innermost_ = nullptr;
  Immortal<Schedule>().has_ended_tasks = true;
  // Scope guards run as this goes, and may stop the task again.
  const Routine root = std::move(root_);
}

void RoutineHandle::Join::await_suspend(detail::Frame frame) {
  task_->joiners_.emplace_back(frame.promise().task);
  Wait::await_suspend(frame);
}

}  // namespace engine
