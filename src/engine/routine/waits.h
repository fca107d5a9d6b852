// What a routine can wait for.
#pragma once

#include <cstdint>

#include "engine/routine/routine.h"

namespace engine {

// The places in a frame where routines resume.
enum class ResumePoint : uint8_t { Frame, FixedStep, EndOfFrame };

// The base of every wait. It is asked at each later visit of its resume point whether it is over.
class [[nodiscard]] Wait {
 public:
  explicit Wait(ResumePoint point = ResumePoint::Frame) : point_(point) {}

  bool await_ready() const noexcept { return false; }
  void await_suspend(detail::Frame frame) noexcept;
  void await_resume() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 protected:
  ~Wait() = default;

 private:
  friend class Task;

  virtual bool IsOver() { return true; }

  ResumePoint point_;
  std::exception_ptr failure_;  // What IsOver threw, for the waiting routine to catch.
};

struct [[nodiscard]] NextFrame final : Wait {};

struct [[nodiscard]] WaitFixedStep final : Wait {
  WaitFixedStep() : Wait(ResumePoint::FixedStep) {}
};

struct [[nodiscard]] WaitEndOfFrame final : Wait {
  WaitEndOfFrame() : Wait(ResumePoint::EndOfFrame) {}
};

// Costs nothing for a count of 0.
class [[nodiscard]] WaitFrames final : public Wait {
 public:
  explicit WaitFrames(int count) : left_(count) {}
  bool await_ready() const noexcept { return left_ <= 0; }

 private:
  bool IsOver() override { return --left_ <= 0; }

  int left_;
};

enum class TimeMode : uint8_t { Scaled, Unscaled };

// Takes a frame at least.
class [[nodiscard]] WaitSeconds final : public Wait {
 public:
  explicit WaitSeconds(float seconds, TimeMode mode = TimeMode::Scaled);

 private:
  bool IsOver() override;

  TimeMode mode_;
  double deadline_;
};

// Tests at once, and then in each following frame.
template <class Condition>
class [[nodiscard]] WaitUntil final : public Wait {
 public:
  explicit WaitUntil(Condition condition) : condition_(std::move(condition)) {}
  bool await_ready() { return IsOver(); }

 private:
  bool IsOver() override { return static_cast<bool>(condition_()); }

  Condition condition_;
};

template <class Condition>
[[nodiscard]] auto WaitWhile(Condition condition) {
  return WaitUntil([condition = std::move(condition)]() mutable { return !condition(); });
}

}  // namespace engine
