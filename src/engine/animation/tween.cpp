/*
 * Moves a value through a list of timed steps and hands it to an object's setter or to a callback.
 * A Tween is a handle on a shared TweenRun, which enters the list of runs as soon as the handle is
 * made; the chained calls then add its steps. A frame system advances the runs and afterwards
 * drops those that have ended. A run ends when its steps are used up, so they must be added before
 * it is next advanced.
 */
#include "engine/animation/tween.h"

#include <optional>

#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace engine {

// Works on a target through a getter and a setter, or on a plain number, which is kept in x.
// `from_` is where the current step starts, and it stays empty until it is given or first needed.
class detail::TweenRun : public Object {
 public:
  using Getter = Vec3 (SceneObject::*)() const;
  using Setter = void (SceneObject::*)(Vec3);

  struct Step {
    std::optional<Vec3> to;  // Nothing for a pause.
    float seconds;
    Easing easing;
  };

  TweenRun(const Ref<SceneObject>& target, Getter get, Setter set) : target_(target), get_(get), set_(set) {}
  TweenRun(float from, Callback<float> apply) : apply_(std::move(apply)), from_(Vec3(from)) {}

  void StartFrom(Vec3 value) {
    from_ = value;
    // Shown at once, without waiting for the next frame.
    Apply(value);
  }

  void Advance(double seconds) {
    elapsed_ += seconds;
    while (running && next_ < steps.size()) {
      // A copy, because the setter or callback that Show runs may add steps and move the list.
      const Step step = steps[next_];
      // A step of zero seconds never gets here, so nothing is divided by zero.
      if (elapsed_ < step.seconds) return Show(step, static_cast<float>(elapsed_ / step.seconds));
      // The time left over goes to the next step: with two steps of 0.5 seconds, 0.7 elapsed puts
      // the second at 0.2 / 0.5 = 0.4.
      elapsed_ -= step.seconds;
      ++next_;
      Show(step, 1);
      // After a Punch the next step starts where the punch did, not at its `to`.
      if (step.to && step.easing != Easing::Punch) from_ = step.to;
    }
    // Both are cleared before the call, so the callback runs once at most, and not at all after a
    // Kill.
    if (std::exchange(running, false)) std::exchange(on_complete, nullptr)();
  }

  std::vector<Step> steps;
  Callback<> on_complete;
  bool unscaled = false;
  bool running = true;

 private:
  void Show(const Step& step, float progress) {
    if (!step.to) return;
    // Read at the first step that moves, so after a pause the start is where the target stands by
    // then.
    if (!from_) from_ = target_ ? (*target_.*get_)() : kZero;
    const float eased = Ease(step.easing, progress);
    // The end is set exactly, without rounding. Before that, an easing may overshoot, as the blend
    // is not clamped.
    Apply(eased == 1 ? *step.to : LerpUnclamped(*from_, *step.to, eased));
  }

  void Apply(Vec3 value) const {
    if (target_) (*target_.*set_)(value);
    apply_(value.x);
  }

  Link<SceneObject> target_;
  Getter get_ = nullptr;
  Setter set_ = nullptr;
  Callback<float> apply_;
  std::optional<Vec3> from_;
  size_t next_ = 0;
  double elapsed_ = 0;
};

namespace {

using detail::TweenRun;

std::vector<Ref<TweenRun>>& Runs() { return Immortal<std::vector<Ref<TweenRun>>>(); }

void AdvanceTweens() {
  // Those that a callback starts wait for the next frame.
  for (size_t i = 0, count = Runs().size(); i < count; ++i) {
    // A copy, since a callback may start a tween and so move the list.
    const Ref<TweenRun> run = Runs()[i];
    Guarded([&] { run->Advance(run->unscaled ? Time::unscaled_delta() : Time::delta()); });
  }
  // Done after the loop, so that the indices hold during it.
  std::erase_if(Runs(), [](const Ref<TweenRun>& run) { return !run->running; });
}

const FrameSystem kTweens(Stage::Tweens, AdvanceTweens);

}  // namespace

Tween::Tween(Ref<TweenRun> run) : run_(std::move(run)) { Runs().push_back(run_); }

Tween Tween::Position(const Ref<SceneObject>& target) {
  return Tween(New<TweenRun>(target, &SceneObject::position, &SceneObject::set_position));
}

Tween Tween::LocalPosition(const Ref<SceneObject>& target) {
  return Tween(New<TweenRun>(target, &SceneObject::local_position, &SceneObject::set_local_position));
}

Tween Tween::Scale(const Ref<SceneObject>& target) {
  return Tween(New<TweenRun>(target, &SceneObject::local_scale, &SceneObject::set_local_scale));
}

Tween Tween::Number(float from, Callback<float> apply) { return Tween(New<TweenRun>(from, std::move(apply))); }

Tween Tween::From(Vec3 value) const {
  run_->StartFrom(value);
  return *this;
}

Tween Tween::To(Vec3 value, float seconds, Easing easing) const {
  // Negative seconds count as zero, so the step is shown complete as soon as it is reached.
  run_->steps.push_back({value, std::max(seconds, 0.0f), easing});
  return *this;
}

Tween Tween::Pause(float seconds) const {
  run_->steps.push_back({std::nullopt, std::max(seconds, 0.0f), Easing::Linear});
  return *this;
}

Tween Tween::Unscaled() const {
  run_->unscaled = true;
  return *this;
}

Tween Tween::OnComplete(Callback<> callback) const {
  run_->on_complete = std::move(callback);
  return *this;
}

bool Tween::is_running() const { return run_ && run_->running; }

void Tween::Complete() const {
  // Infinite time passes every step in turn, so each end value is set and the callback runs before
  // this returns.
  if (run_) run_->Advance(kInfinity);
}

// The value stays where it is, and the run leaves the list at the next pass.
void Tween::Kill() const {
  if (!run_) return;
  run_->running = false;
  run_->on_complete = nullptr;
}

}  // namespace engine
