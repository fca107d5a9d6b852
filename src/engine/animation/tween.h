// Moves a position, a scale or a number through a chain of steps. It runs by itself from the moment it is made:
//
//   Tween::Scale(popup).From(kZero).To(kOne * 1.2f, 0.2f).To(kOne, 0.1f);
//   co_await Tween::Position(root).To(spot, 0.5f, Easing::OutBounce);
//
// A Tween is a handle, and an empty one counts as done. When the target dies the tween still runs its time out.
#pragma once

#include "engine/animation/easing.h"
#include "engine/base/event.h"
#include "engine/math/math.h"
#include "engine/routine/waits.h"

namespace engine {

class SceneObject;

namespace detail {
class TweenRun;
}

class Tween {
 public:
  static constexpr Easing kDefaultEasing = Easing::OutQuad;

  Tween() = default;

  static Tween Position(const Ref<SceneObject>& target);
  static Tween LocalPosition(const Ref<SceneObject>& target);
  static Tween Scale(const Ref<SceneObject>& target);
  static Tween Number(float from, Callback<float> apply);

  // Sets the value at once. Without it the tween starts from the value that it finds in its first frame.
  Tween From(Vec3 value) const;
  Tween To(Vec3 value, float seconds, Easing easing = kDefaultEasing) const;
  Tween To(float value, float seconds, Easing easing = kDefaultEasing) const {
    return To(Vec3(value), seconds, easing);
  }
  Tween Pause(float seconds) const;
  Tween Unscaled() const;
  Tween OnComplete(Callback<> callback) const;

  bool is_running() const;
  // Jumps to the end, and calls back.
  void Complete() const;
  // Stops where it is, and does not call back.
  void Kill() const;

  auto operator co_await() const {
    return WaitWhile([tween = *this] { return tween.is_running(); });
  }

 private:
  explicit Tween(Ref<detail::TweenRun> run);

  Ref<detail::TweenRun> run_;
};

}  // namespace engine
