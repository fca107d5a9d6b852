// The properties that clips drive in one tree of objects. Clips are mixed into it, layer by layer, and then written.
#pragma once

#include <cstdint>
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

  // One clip's tracks, each with its place in this pose and what its evaluation reads, so that mixing it reads no more
  // of the clip than its keys.
  struct BoundTrack {
    Keyframes::View keys;
    float delay;
    uint32_t slot;
    ClipTrack::Mode mode;
    uint8_t channels;  // A bit for each that it drives.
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
  // Which of a bone's transform a slot drives, written straight: the bones are most of a pose.
  enum class Part : uint8_t { Other, Position, Rotation, Scale };
  static constexpr uint16_t kNoTurn = 0xffff;

  // What a frame works on, side by side for every slot; the properties, which a frame reads for bones only to write
  // them, lie apart.
  struct Slot {
    Vec4 rest{0};
    // When the property reads otherwise, someone else has set it, and that is its new rest. A bone is written whole in
    // every frame, and for a bone that it turns this holds the angles of the rotation in `turns_`.
    Vec4 written{0};
    Vec4 value{0};
    Vec4 layer_sum{0};
    Vec4 layer_weight{0};
    uint8_t driven = 0;  // Bits of the channels, as in `BoundTrack::channels`.
    uint8_t was_driven = 0;
    bool is_rotation = false;
    bool is_bone = false;
    bool in_layer = false;  // Listed in `layer_slots_`.
    Part part = Part::Other;
    uint16_t turn = kNoTurn;  // In `turns_`.

    void FollowOutsideChanges(const FloatProperty& property);
  };

  size_t SlotFor(const FloatProperty& property, bool is_rotation, bool is_bone);
  Vec4 Read(size_t index) const;
  void WriteBone(size_t index);
  Quat TurnOf(size_t index);
  void WriteChanged(size_t index, uint8_t channels);

  Idle idle_;
  std::vector<Slot> slots_;               // Writing runs game code, which may bind more: they are reached by index.
  std::deque<FloatProperty> properties_;  // One for each slot, whose place holds while it is set.
  std::vector<Link<SceneObject>> bones_;  // One for each slot: the bone whose `Part` it drives, if any.
  std::vector<Quat> turns_;               // The rotation last written to each bone that a slot turns.
  // What the layer being mixed drives, each once: a layer drives a few of the slots, and a pose has many layers.
  std::vector<size_t> layer_slots_;
};

}  // namespace engine
