#include "engine/animation/pose.h"

#include <fmt/format.h>

#include "engine/base/engine_log.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

// A property that is worked out from others may waver by this much without anyone having set it.
constexpr float kReadBackNoise = 1e-3f;

// A path may start at any depth, so that a bone goes by its name alone.
Ref<SceneObject> FindBelow(const SceneObject& root, std::string_view path) {
  if (Ref<SceneObject> found = root.Find(path)) return found;
  for (const Ref<SceneObject>& child : root.children()) {
    if (Ref<SceneObject> found = FindBelow(*child, path)) return found;
  }
  return nullptr;
}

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
    if (property && (!found || reflected.info->is_written_on_object())) found = property;
  }
  return found && track.channel < found.channels() ? found : FloatProperty();
}

Vec4 ChannelsOf(const ClipTrack& track) {
  Vec4 channels(0);
  for (int i = 0; i < 4; ++i) {
    channels[i] = track.channel >= 0 ? i == track.channel : i < track.keys.width() || track.keys.width() == 0;
  }
  return channels;
}

Vec4 NearestAngles(Vec4 angles, Vec4 near) { return angles - glm::round((angles - near) / 360.0f) * 360.0f; }

Vec4 ValueOf(const ClipTrack& track, Vec4 keyed, Vec4 rest) {
  if (track.mode == ClipTrack::Mode::Set) return keyed;
  return track.mode == ClipTrack::Mode::Add ? rest + keyed : rest * keyed;
}

}  // namespace

Pose::Binding Pose::Bind(SceneObject& root, const AnimationClip& clip, std::span<const std::string> mask) {
  Binding binding;
  for (const ClipTrack& track : clip.tracks()) {
    const Ref<SceneObject> target = FindBelow(root, track.path);
    if (target && IsMaskedOut(root, *target, mask)) continue;
    if (const FloatProperty property = target ? FindProperty(*target, track) : FloatProperty()) {
      const bool is_transform = track.property != "active" && property == FloatProperty::Find(*target, track.property);
      const bool is_bone = is_transform && idle_ == Idle::Rests && target != &root;
      binding.push_back({&track, SlotFor(property, track.property == "rotation", is_bone), ChannelsOf(track)});
    } else if (!track.optional) {
      EngineLog::Warning(fmt::format("{}:{}: '{}' has no '{}:{}' to animate", track.where.file, track.where.line,
                                     root.path(), track.path, track.property));
    }
  }
  return binding;
}

size_t Pose::SlotFor(const FloatProperty& property, bool is_rotation, bool is_bone) {
  const size_t index = std::ranges::find(slots_, property, &Slot::property) - slots_.begin();
  if (index < slots_.size()) return index;
  Slot& slot = slots_.emplace_back(Slot{property, is_rotation, is_bone});
  slot.rest = slot.written = slot.value = slot.Read();
  return index;
}

void Pose::Begin() {
  for (Slot& slot : slots_) {
    if (!slot.is_bone) slot.FollowOutsideChanges();
    slot.value = slot.rest;
    slot.was_driven = std::exchange(slot.driven, Vec4(0));
  }
}

void Pose::Mix(const AnimationClip& clip, const Binding& binding, double time, float weight, Blend blend) {
  for (const auto& [track, index, channels] : binding) {
    Slot& slot = slots_[index];
    if (!std::exchange(slot.in_layer, true)) layer_slots_.push_back(index);
    const Vec4 value = ValueOf(*track, clip.Evaluate(*track, time), slot.rest);
    slot.driven = glm::max(slot.driven, channels);
    if (blend == Blend::Additive) {
      slot.layer_sum += (value - slot.rest) * channels * weight;
    } else {
      slot.layer_sum += (slot.is_rotation ? NearestAngles(value, slot.value) : value) * channels * weight;
      slot.layer_weight += channels * weight;
    }
  }
}

void Pose::EndLayer() {
  for (const size_t index : layer_slots_) {
    Slot& slot = slots_[index];
    slot.value = slot.value * (1.0f - slot.layer_weight) + slot.layer_sum;
    slot.layer_sum = slot.layer_weight = Vec4(0);
    slot.in_layer = false;
  }
  layer_slots_.clear();
}

void Pose::Write() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (slot.is_bone) {
      slot.property.Set(slot.value);
    } else {
      slot.Write(idle_ == Idle::Rests ? glm::max(slot.driven, slot.was_driven) : slot.driven);
    }
  }
}

Vec4 Pose::Slot::Read() const { return is_rotation ? NearestAngles(property.Get(), Vec4(0)) : property.Get(); }

void Pose::Slot::FollowOutsideChanges() {
  const Vec4 now = Read();
  rest = glm::mix(rest, now, glm::greaterThan(glm::abs(now - written), Vec4(kReadBackNoise)));
  written = now;
}

void Pose::Slot::Write(Vec4 channels) {
  if (channels == Vec4(0)) return;
  // Angles do not read back as they were set, so a rotation is written whole.
  const Vec4 next = is_rotation ? value : glm::mix(written, value, glm::notEqual(channels, Vec4(0)));
  if (next == written) return;
  property.Set(next);
  written = Read();
}

}  // namespace engine
