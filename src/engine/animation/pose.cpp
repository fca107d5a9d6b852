/*
 * Binds clip tracks to properties in a tree of objects and blends their values, with one slot for
 * each property. Bind comes first, since the bindings it returns refer to slots by index. A round
 * of work is then Begin, some Mix calls closed by an EndLayer for each layer, and Write. Begin
 * puts each slot at its rest value, Mix gathers weighted sums, EndLayer folds them into the value,
 * and Write sets bones whole and other properties only where their driven channels differ.
 */
#include "engine/animation/pose.h"

#include <fmt/format.h>

#include <bit>

#include "engine/base/engine_log.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

// A property that is worked out from others may waver by this much without anyone having set it.
constexpr float kReadBackNoise = 1e-3f;

// A path may start at any depth, so that a bone goes by its name alone.
Ref<SceneObject> FindBelow(const SceneObject& root, std::string_view path) {
  // The whole subtree of one child is searched before the next child, so with duplicate names an
  // earlier branch wins, even over a shallower match in a later one.
  if (Ref<SceneObject> found = root.Find(path)) return found;
  for (const Ref<SceneObject>& child : root.children()) {
    if (Ref<SceneObject> found = FindBelow(*child, path)) return found;
  }
  return nullptr;
}

// An empty mask lets every track through. A mask path that is not found covers nothing, so a mask
// made only of such paths shuts out all tracks.
bool IsMaskedOut(const SceneObject& root, const SceneObject& target, std::span<const std::string> mask) {
  return !mask.empty() && std::ranges::none_of(mask, [&](const std::string& path) {
    const Ref<SceneObject> top = FindBelow(root, path);
    return top && target.IsWithin(*top);
  });
}

// As in templates, a component whose fields are written on its object comes before the object, and the others after.
FloatProperty FindProperty(SceneObject& object, const ClipTrack& track) {
  FloatProperty found = track.component.empty() ? FloatProperty::Find(object, track.property) : FloatProperty();
  for (const Ref<Component>& component : object.components()) {
    const Reflected reflected = Classes::Of(*component);
    if (!reflected || (!track.component.empty() && reflected.info->name() != track.component)) continue;
    const FloatProperty property = FloatProperty::Find(*component, track.property);
    // The first component that has the property wins, unless a later one is written on its object:
    // that one replaces whatever was found before, the object's own property included.
    if (property && (!found || reflected.info->is_written_on_object())) found = property;
  }
  // A channel that the property lacks counts as not found, so Bind warns of it too.
  return found && track.channel < found.channels() ? found : FloatProperty();
}

uint8_t ChannelsOf(const ClipTrack& track) {
  uint8_t channels = 0;
  for (int i = 0; i < 4; ++i) {
    // Channel 2 gives the bits 0100. A track for the whole property with keys of width 3 gives
    // 0111, and with width 0 it gives 1111.
    if (track.channel >= 0 ? i == track.channel : i < track.keys.width() || track.keys.width() == 0) {
      channels |= 1 << i;
    }
  }
  return channels;
}

// 1 for each channel whose bit is set.
Vec4 Ones(uint8_t channels) {
  return {channels & 1 ? 1.0f : 0.0f, channels & 2 ? 1.0f : 0.0f, channels & 4 ? 1.0f : 0.0f,
          channels & 8 ? 1.0f : 0.0f};
}

// Shifts each angle by whole turns to within half a turn of `near`: 350 near 0 becomes 350 -
// round(0.97) * 360 = -10.
Vec4 NearestAngles(Vec4 angles, Vec4 near) { return angles - glm::round((angles - near) / 360.0f) * 360.0f; }

// With a rest of 2 and a key of 3, Set gives 3, Add gives 5 and the remaining mode gives 6.
Vec4 ValueOf(ClipTrack::Mode mode, Vec4 keyed, Vec4 rest) {
  if (mode == ClipTrack::Mode::Set) return keyed;
  return mode == ClipTrack::Mode::Add ? rest + keyed : rest * keyed;
}

}  // namespace

Pose::Binding Pose::Bind(SceneObject& root, const AnimationClip& clip, std::span<const std::string> mask) {
  Binding binding;
  for (const ClipTrack& track : clip.tracks()) {
    const Ref<SceneObject> target = FindBelow(root, track.path);
    if (target && IsMaskedOut(root, *target, mask)) continue;
    if (const FloatProperty property = target ? FindProperty(*target, track) : FloatProperty()) {
      // A component may have a property of the same name, so the match is made against the
      // object's own property and not by name alone.
      const bool is_transform = track.property != "active" && property == FloatProperty::Find(*target, track.property);
      const bool is_bone = is_transform && idle_ == Idle::Rests && target != &root;
      const size_t slot = SlotFor(property, track.property == "rotation", is_bone);
      // The part is settled once. Further tracks and clips that drive the same slot share it, and
      // its entry in `turns_`.
      if (slots_[slot].is_bone && slots_[slot].part == Part::Other) {
        const Part part = track.property == "position"   ? Part::Position
                          : track.property == "rotation" ? Part::Rotation
                          : track.property == "scale"    ? Part::Scale
                                                         : Part::Other;
        if (part != Part::Other) {
          slots_[slot].part = part;
          bones_[slot] = target;
          if (part == Part::Rotation && turns_.size() < kNoTurn) {
            slots_[slot].turn = static_cast<uint16_t>(turns_.size());
            // The stored turn must agree with `written` from the start, because TurnOf returns it
            // unworked while the angles are equal. Once the indices run out, a slot keeps kNoTurn
            // and its turn is worked out at every write.
            turns_.push_back(Euler(Vec3(slots_[slot].written)));
          }
        }
      }
      binding.push_back({track.keys.view(), track.delay, static_cast<uint32_t>(slot), track.mode, ChannelsOf(track)});
    } else if (!track.optional) {
      EngineLog::Warning(fmt::format("{}:{}: '{}' has no '{}:{}' to animate", track.where.file, track.where.line,
                                     root.path(), track.path, track.property));
    }
  }
  return binding;
}

// A property that is bound already keeps its slot and the flags of its first binding. Slots are
// not removed, so the indices in older bindings stay good.
size_t Pose::SlotFor(const FloatProperty& property, bool is_rotation, bool is_bone) {
  const size_t index = std::ranges::find(properties_, property) - properties_.begin();
  if (index < slots_.size()) return index;
  properties_.push_back(property);
  bones_.emplace_back();
  Slot& slot = slots_.emplace_back(Slot{.is_rotation = is_rotation, .is_bone = is_bone});
  // Read needs the property and the rotation flag of this index, so both entries are added before
  // it. What the property reads now becomes its first rest.
  slot.rest = slot.written = slot.value = Read(index);
  return index;
}

void Pose::Begin() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (!slot.is_bone) slot.FollowOutsideChanges(properties_[i]);
    slot.value = slot.rest;
    // Remembers the channels of the last round, so that Write can bring back to rest those that
    // are no longer driven.
    slot.was_driven = std::exchange(slot.driven, 0);
  }
}

void Pose::Mix(const AnimationClip& clip, const Binding& binding, double time, float weight, Blend blend) {
  for (const auto& [keys, delay, index, mode, driven] : binding) {
    Slot& slot = slots_[index];
    if (!std::exchange(slot.in_layer, true)) layer_slots_.push_back(index);
    const Vec4 value = ValueOf(mode, clip.Evaluate(keys, delay, time), slot.rest);
    const Vec4 channels = Ones(driven);
    slot.driven |= driven;
    if (blend == Blend::Additive) {
      // Only the distance from rest is added, and no layer weight, so the layers before keep their
      // full share: rest 10, value 13 and weight 0.5 add 1.5.
      slot.layer_sum += (value - slot.rest) * channels * weight;
    } else {
      // `value` still holds the result of the earlier layers, and angles are brought near it so
      // that the blend goes the short way round: 350 over 10 counts as -10, and half of each gives
      // 0, not 180.
      slot.layer_sum += (slot.is_rotation ? NearestAngles(value, slot.value) : value) * channels * weight;
      slot.layer_weight += channels * weight;
    }
  }
}

void Pose::EndLayer() {
  for (const size_t index : layer_slots_) {
    Slot& slot = slots_[index];
    // A value of 10 under a clip of 20 at weight 0.25 gives 7.5 + 5 = 12.5. A channel with no
    // layer weight keeps its value, plus what additive clips gave.
    slot.value = slot.value * (1.0f - slot.layer_weight) + slot.layer_sum;
    slot.layer_sum = slot.layer_weight = Vec4(0);
    slot.in_layer = false;
  }
  layer_slots_.clear();
}

void Pose::Write() {
  // A property's setter may bind more slots, so no slot is held across one.
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    if (slot.part != Part::Other) {
      WriteBone(i);
    } else if (slot.is_bone) {
      properties_[i].Set(slot.value);
    } else {
      // A channel that was driven in the last round but not in this one is written once more, with
      // the rest value that Begin gave it.
      WriteChanged(i, idle_ == Idle::Rests ? slot.driven | slot.was_driven : slot.driven);
    }
  }
}

Vec4 Pose::Read(size_t index) const {
  const Vec4 now = properties_[index].Get();
  return slots_[index].is_rotation ? NearestAngles(now, Vec4(0)) : now;
}

void Pose::Slot::FollowOutsideChanges(const FloatProperty& property) {
  const Vec4 got = property.Get();
  const Vec4 now = is_rotation ? NearestAngles(got, Vec4(0)) : got;
  // Decided for each channel: if x reads as it was written and y does not, only y takes a new
  // rest.
  rest = glm::mix(rest, now, glm::greaterThan(glm::abs(now - written), Vec4(kReadBackNoise)));
  written = now;
}

// As the property would be set, without looking it up.
void Pose::WriteBone(size_t index) {
  // A copy, since the setter may bind more slots and so move the entries of `bones_`.
  const Ref<SceneObject> bone = bones_[index];
  if (!bone) return;
  const Slot& slot = slots_[index];
  SceneObject& object = *bone.get();
  switch (slot.part) {
    case Part::Position: return object.set_local_position(Vec3(slot.value));
    case Part::Rotation: return object.set_local_rotation(TurnOf(index));
    case Part::Scale: return object.set_local_scale(Vec3(slot.value));
    case Part::Other: return;
  }
}

// Most bones hold still from frame to frame, while the rig turns them after the pose: the turn of the same angles is
// the same, to the bit.
Quat Pose::TurnOf(size_t index) {
  Slot& slot = slots_[index];
  const Vec3 degrees(slot.value);
  if (slot.turn == kNoTurn) return Euler(degrees);
  const auto same = [&](int i) {
    // Bits are compared, so 0 and -0 count as different and the turn is worked out anew.
    return std::bit_cast<uint32_t>(slot.written[i]) == std::bit_cast<uint32_t>(degrees[i]);
  };
  if (!same(0) || !same(1) || !same(2)) {
    slot.written = slot.value;
    turns_[slot.turn] = Euler(degrees);
  }
  return turns_[slot.turn];
}

void Pose::WriteChanged(size_t index, uint8_t channels) {
  if (channels == 0) return;
  const Slot& slot = slots_[index];
  // Angles do not read back as they were set, so a rotation is written whole.
  const glm::bvec4 driven(channels & 1, channels & 2, channels & 4, channels & 8);
  // Channels that are not driven keep what was last read: written (1, 2, 3) and value (5, 6, 7)
  // with only y driven give (1, 6, 3).
  const Vec4 next = slot.is_rotation ? slot.value : glm::mix(slot.written, slot.value, driven);
  if (next == slot.written) return;
  properties_[index].Set(next);
  // The property may read back differently from what was set. `written` must hold the reading, or
  // Begin would take the difference for an outside change. The slot is looked up again because Set
  // may have moved it.
  const Vec4 now = Read(index);
  slots_[index].written = now;
}

}  // namespace engine
