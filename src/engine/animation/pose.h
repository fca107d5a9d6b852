// The properties that clips drive in one tree of objects. Clips are mixed into it, layer by layer, and then written.
#pragma once

#include <deque>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/reflect/float_property.h"

namespace engine {

class Pose {
 public:
  // What becomes of a property that no clip drives any more.
  enum class Idle {
    Stays,
    // It goes back to rest. The transforms below the root are bones, which are written whole in every frame.
    Rests,
  };
  enum class Blend { Override, Additive };

  // One clip's tracks, each with its place in this pose.
  struct BoundTrack {
    const ClipTrack* track;
    size_t slot;
    Vec4 channels;  // 1 for those that it drives.
  };
  using Binding = std::vector<BoundTrack>;

  explicit Pose(Idle idle) : idle_(idle) {}

  // With a mask, only the tracks on and below those paths. A target that is missing gets a warning.
  Binding Bind(SceneObject& root, const AnimationClip& clip, std::span<const std::string> mask = {});

  // Starts from rest.
  void Begin();
  void Mix(const AnimationClip& clip, const Binding& binding, double time, float weight, Blend blend = Blend::Override);
  // Lays what was mixed since the last layer over those before.
  void EndLayer();
  void Write();

 private:
  struct Slot {
    FloatProperty property;
    bool is_rotation = false;
    bool is_bone = false;
    Vec4 rest{0};
    Vec4 written{0};  // When the property reads otherwise, someone else has set it, and that is its new rest.
    Vec4 value{0};
    Vec4 layer_sum{0};
    Vec4 layer_weight{0};
    Vec4 driven{0};
    Vec4 was_driven{0};
    bool in_layer = false;  // Listed in `layer_slots_`.

    Vec4 Read() const;
    void FollowOutsideChanges();
    void Write(Vec4 channels);
  };

  size_t SlotFor(const FloatProperty& property, bool is_rotation, bool is_bone);

  Idle idle_;
  std::deque<Slot> slots_;  // Writing runs game code, which may bind more.
  // What the layer being mixed drives, each once: a layer drives a few of the slots, and a pose has many layers.
  std::vector<size_t> layer_slots_;
};

}  // namespace engine
