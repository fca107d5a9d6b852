// Runs a controller on its object and those below. Deactivating the object resets the parameters and the states.
#pragma once

#include <vector>

#include "engine/animation/clip_events.h"
#include "engine/animation/pose.h"
#include "engine/animation/state_machine.h"
#include "engine/scene/component.h"

namespace engine {

class Animator : public Component, public StateMachine {
 public:
  static void Describe(Description<Animator>& d);

  // Advances, writes the pose and fires the events. The frame calls this; with 0 it applies a Play at once.
  void Update(float seconds);
  // Looks the clips' targets up again at the next update, for a tree that has changed.
  void Rebind() { needs_binding_ = true; }

  void OnEnable() override;
  void OnDisable() override;

  float speed = 1;
  bool unscaled_time = false;

 private:
  // Each clip of a layer once, with its binding at the same place: a frame finds the few that play by a short walk
  // over the clips alone.
  struct LayerBindings {
    std::vector<const AnimationClip*> clips;
    std::vector<Pose::Binding> bindings;
  };

  void Bind();
  void MixLayer(int layer);

  Pose pose_{Pose::Idle::Rests};
  Ref<AnimatorController> bound_controller_;
  std::vector<LayerBindings> bindings_;
  bool needs_binding_ = false;
  ClipEventQueue events_;
};

}  // namespace engine
