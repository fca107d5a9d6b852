// A started routine, with the routines nested in it. Game code knows it only by its RoutineHandle.
#pragma once

#include <vector>

#include "engine/routine/routine.h"
#include "engine/routine/waits.h"

namespace engine {

class Task : public Object {
 public:
  explicit Task(Routine root);

  // Runs to the first wait.
  void Start();
  // Unwinds at once or, when called from inside the routine, at its next wait.
  void Stop();
  bool is_over() const { return over_; }

  // Resumes the tasks whose wait at this point is over, in the order they were started.
  static void ResumeAll(ResumePoint point);
  static size_t CountLive();

 private:
  friend class Routine::Awaiter;
  friend class Wait;
  friend class RoutineHandle;

  void Enter(detail::Frame nested);
  void Suspend(Wait& wait);
  void Poll();
  void Run();
  void Finish();
  void Unwind();

  Wait* wait_ = nullptr;
  uint64_t waiting_since_ = 0;
  ResumePoint point_ = ResumePoint::Frame;
  bool running_ = false;
  bool over_ = false;
  detail::Frame innermost_;
  Routine root_;
  std::vector<Link<Task>> joiners_;
};

// Stops or awaits a started routine. Dropping the handle leaves the routine running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(Ref<Task> task) : task_(std::move(task)) {}

  bool is_running() const { return task_ && !task_->is_over(); }
  void Stop() const {
    if (task_) task_->Stop();
  }

  // Goes on as soon as the routine ends, with its exception if it threw; a frame later at most if it is stopped.
  class Join final : public Wait {
   public:
    explicit Join(Ref<Task> task) : task_(std::move(task)) {}
    bool await_ready() { return IsOver(); }
    void await_suspend(detail::Frame frame);

   private:
    bool IsOver() override { return !task_ || task_->is_over(); }

    Ref<Task> task_;
  };
  Join operator co_await() const { return Join(task_); }

 private:
  Ref<Task> task_;
};

}  // namespace engine
