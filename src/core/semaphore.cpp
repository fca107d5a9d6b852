/*
 * Counts holds and stacks overrides, calling back only when the outcome changes. Both classes keep
 * their state behind a shared pointer, so copies and captures act on the same one.
 */
#include "core/semaphore.h"

namespace mochi {

// A count that starts above zero does not call on_capture, yet the release that brings it to zero
// calls on_release.
Semaphore::Semaphore(int32_t count, Callback<> on_capture, Callback<> on_release)
    : state_(new State{count, std::move(on_capture), std::move(on_release)}) {
  Error::Verify(count >= 0, "Non-negative value required");
}

void Semaphore::Capture() {
  if (++state_->count == 1) state_->on_capture();
}

void Semaphore::Release() {
  Error::Verify(state_->count > 0, "Attempt to release not captured semaphore");
  if (--state_->count == 0) state_->on_release();
}

void Semaphore::Destroy() { state_->on_capture = state_->on_release = nullptr; }

struct UintValue::State {
  struct Hold {
    int32_t uid;
    uint32_t value;
  };

  // The list is never empty: the base has uid 0, while pushed holds count from 1.
  uint32_t value() const { return holds.back().value; }
  void NotifyIfNot(uint32_t before) const {
    if (value() != before) on_change(value());
  }

  std::vector<Hold> holds;  // The first is the base, which nobody can release.
  Callback<uint32_t> on_change;
  int32_t next_uid = 1;
};

UintValue::UintValue(uint32_t val, Callback<uint32_t> on_change)
    : state_(new State{{{0, val}}, std::move(on_change)}) {}

uint32_t UintValue::value() const { return state_->value(); }

UintValue::Capture UintValue::Push(uint32_t val) {
  Capture capture;
  capture.state_ = state_;
  capture.uid_ = state_->next_uid++;
  const uint32_t before = value();
  state_->holds.push_back({capture.uid_, val});
  state_->NotifyIfNot(before);
  return capture;
}

void UintValue::Capture::Release() {
  // Moving the pointer out makes a second call return early, and the local copy keeps the state
  // alive through the callback.
  const std::shared_ptr<State> state = std::move(state_);
  if (!state) return;
  const uint32_t before = state->value();
  // Holds may go in any order. With 1, 5 and 7 stacked, releasing 5 leaves 7 in force and notifies
  // nobody.
  std::erase_if(state->holds, [&](const State::Hold& hold) { return hold.uid == uid_; });
  state->NotifyIfNot(before);
}

}  // namespace mochi
