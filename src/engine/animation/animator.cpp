/*
 * Each frame, the animators in the roster advance their state machines and pose the objects they
 * drive. Update first ties clips to their targets if the controller has changed or a rebind was
 * asked for, then advances, mixes the layers in order, writes the pose and at last fires the
 * events. Bind and MixLayer share bindings_, which has one entry for each layer.
 */
#include "engine/animation/animator.h"

#include "engine/reflect/describe.h"
#include "engine/scene/frame.h"
#include "engine/scene/roster.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

const FrameSystem kAnimators(Stage::Animation, [] {
  Roster<Animator>::ForEach([](Animator& animator) {
    const bool unscaled = animator.unscaled_time || (animator.controller() && animator.controller()->unscaled_time());
    animator.Update(unscaled ? Time::unscaled_delta() : Time::delta());
  });
});

}  // namespace

REGISTER_COMPONENT(Animator);

void Animator::Describe(Description<Animator>& d) {
  d.Property("controller", &Animator::controller, &Animator::set_controller);
  d.Field("speed", &Animator::speed);
  d.Field("unscaled_time", &Animator::unscaled_time);
  d.Shorthand("controller");
  d.Method("SetTrigger", [](Animator& animator, const std::string& name) { animator.SetTrigger(name); });
}

void Animator::Update(float seconds) {
  // This has to come before the mixing, since MixLayer indexes bindings_ by layer and expects each
  // clip to be listed there.
  if (needs_binding_ || bound_controller_ != controller()) Bind();
  Advance(seconds * speed, events_);
  pose_.Begin();
  for (int layer = 0; layer < layer_count(); ++layer) MixLayer(layer);
  pose_.Write();
  events_.Fire(*this);
}

// The pose keeps what it knew, so a new controller finds the same rest, and what only the old one drove returns to it.
void Animator::Bind() {
  needs_binding_ = false;
  bound_controller_ = controller();
  bindings_.clear();
  if (!bound_controller_) return;
  for (const AnimatorLayer& layer : bound_controller_->layers()) {
    LayerBindings& bindings = bindings_.emplace_back();
    for (const AnimatorState& state : layer.states) {
      for (const auto& [threshold, clip] : state.motions) {
        // A clip that several states of the layer use is bound once. Both vectors grow together,
        // so an index into one fits the other.
        if (std::ranges::find(bindings.clips, clip.get()) != bindings.clips.end()) continue;
        bindings.clips.push_back(clip.get());
        bindings.bindings.push_back(pose_.Bind(owner(), *clip, layer.mask));
      }
    }
  }
}

void Animator::MixLayer(int layer) {
  const Pose::Blend blend = IsAdditive(layer) ? Pose::Blend::Additive : Pose::Blend::Override;
  const LayerBindings& bindings = bindings_[layer];
  for (const auto& [clip, time, weight] : PlayingClips(layer)) {
    // Written this way round, the test also drops a weight that is not a number.
    if (!clip || !(weight > 0)) continue;
    // For a clip that was never bound the index equals the size, and at() throws.
    const size_t index = std::ranges::find(bindings.clips, clip) - bindings.clips.begin();
    pose_.Mix(*clip, bindings.bindings.at(index), time, weight, blend);
  }
  pose_.EndLayer();
}

void Animator::OnEnable() { Roster<Animator>::Add(this); }

void Animator::OnDisable() {
  Roster<Animator>::Remove(this);
  // If only the component is switched off while its object stays active, parameters and states are
  // kept.
  if (!owner().active_in_scene()) Reset();
}

}  // namespace engine
