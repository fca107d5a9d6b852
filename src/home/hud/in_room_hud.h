// The counters and buttons over the room. Each room screen builds a new one.
#pragma once

#include "core/semaphore.h"
#include "ui/view.h"

namespace mochi {

class InRoomHUD : public View {
 public:
  // Unset away from home.
  static Ref<InRoomHUD> GetHUD() { return instance_; }
  // It stays hidden until every capture is disposed. A capture made while there is no HUD holds nothing.
  [[nodiscard]] static SemaphoreCapture Hide() {
    return instance_ ? SemaphoreCapture(instance_->invisibility_) : SemaphoreCapture();
  }

  void DisableTouchesOnButtons() { SetMouseInteraction(false); }
  void EnableTouchesOnButtons() { SetMouseInteraction(true); }

 private:
  void OnCreate() override { instance_ = this; }

  [[clang::no_destroy]] static inline Link<InRoomHUD> instance_;
  Semaphore invisibility_;
};

}  // namespace mochi
