// Holds on a feature: it is off while any reason for that remains. A hold is given back by Dispose or Release, never by
// a destructor, and may outlive what it holds.
#pragma once

#include <memory>
#include <vector>

#include "core/prelude.h"

namespace mochi {

// A counter of holds, with callbacks for the first that is taken and the last that is given back.
class Semaphore {
 public:
  explicit Semaphore(int32_t count = 0, Callback<> on_capture = nullptr, Callback<> on_release = nullptr);

  void Capture();
  void Release();
  bool IsReleased() const { return state_->count == 0; }
  // Drops the callbacks; the count stays.
  void Destroy();

 private:
  struct State {
    int32_t count;
    Callback<> on_capture;
    Callback<> on_release;
  };

  std::shared_ptr<State> state_;  // Copies share it.
};

class SemaphoreCapture {
 public:
  SemaphoreCapture() = default;
  explicit SemaphoreCapture(Semaphore semaphore) : semaphore_(std::move(semaphore)) { semaphore_->Capture(); }

  bool is_held() const { return semaphore_.has_value(); }
  // Harmless the second time.
  void Dispose() {
    if (auto held = std::exchange(semaphore_, std::nullopt)) held->Release();
  }

 private:
  std::optional<Semaphore> semaphore_;
};

// A number with stacked overrides, of which the latest that is still held counts.
class UintValue {
  struct State;

 public:
  class Capture {
   public:
    Capture() = default;
    // Harmless the second time.
    void Release();

   private:
    friend class UintValue;
    std::shared_ptr<State> state_;
    int32_t uid_ = 0;
  };

  explicit UintValue(uint32_t val, Callback<uint32_t> on_change = nullptr);

  uint32_t value() const;
  [[nodiscard]] Capture Push(uint32_t val);

 private:
  std::shared_ptr<State> state_;
};

}  // namespace mochi
