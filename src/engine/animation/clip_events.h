// The events that clips passed while they advanced, kept until the pose is written.
#pragma once

#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

class Component;

class ClipEventQueue {
 public:
  // Those from `from` up to, but not at, `to`. Reaching the end of a clip that does not repeat passes its last ones.
  void Collect(const AnimationClip& clip, double from, double to);
  // Calls their methods on the object of `player`, and empties the queue.
  void Fire(const Component& player);

 private:
  struct Passed {
    Ref<const AnimationClip> clip;
    const ClipEvent* event;
  };

  void CollectRound(const AnimationClip& clip, double start, double from, double to);

  std::vector<Passed> passed_;
};

}  // namespace engine
