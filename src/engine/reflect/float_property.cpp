/*
 * Finds a described field by its path and moves its value in and out as floats. Find cuts off a
 * channel, then looks up a group or a plain field; Get and Set later go through the stored field
 * without searching by name again.
 */
#include "engine/reflect/float_property.h"

namespace engine {
namespace {

// Cuts ".x" or the like off the path, and returns the channel's index; -1 when the path names no channel.
int TakeChannel(std::string_view& path) {
  if (path.size() < 3 || path[path.size() - 2] != '.') return -1;
  const size_t index = std::string_view("xyzwrgba").find(path.back());
  if (index == std::string_view::npos) return -1;
  path.remove_suffix(2);
  // Both spellings share four indexes: 'g' is at 5, which gives 1, the same as 'y'.
  return static_cast<int>(index % 4);
}

}  // namespace

FloatProperty FloatProperty::Find(Object& target, std::string_view path) {
  const Reflected reflected = Classes::Of(target);
  if (!reflected) return {};

  FloatProperty property;
  property.channel_ = TakeChannel(path);
  if (const size_t dot = path.find('.'); dot != path.npos) {
    property.field_ = reflected.info->FindGroup(reflected.self, path.substr(0, dot));
    property.key_ = path.substr(dot + 1);
  } else {
    property.field_ = reflected.info->FindField(reflected.self, path);
  }
  // A whole property counts as channel 0 here, so a type without floats is refused too.
  // "rotation.w" asks for 3 of 3 channels and fails.
  if (!property.field_ || std::max(property.channel_, 0) >= property.field_.info->type.channels) return {};
  property.target_ = &target;
  return property;
}

Vec4 FloatProperty::Get() const {
  Vec4 floats(0);
  if (!target_) return floats;
  field_.Inspect([&](void* value) { floats = field_.info->type.to_floats(value); }, &key_);
  return channel_ < 0 ? floats : Vec4(floats[channel_], 0, 0, 0);
}

void FloatProperty::Set(Vec4 floats) const {
  // Keeps the target alive while a setter runs, even if that setter drops the last other
  // reference.
  const Ref<Object> pin = target_;
  if (!pin) return;
  const FieldType& type = field_.info->type;
  const auto set = [&](void* value) {
    if (channel_ < 0) return type.from_floats(floats, value);
    // The other channels are read back first, so that setting "color.a" keeps the rest of the
    // colour.
    Vec4 all = type.to_floats(value);
    all[channel_] = floats.x;
    type.from_floats(all, value);
  };
  field_.Change(set, &key_);
}

bool FloatProperty::operator==(const FloatProperty& other) const {
  return target_ == other.target_ && field_.info == other.field_.info && key_ == other.key_ &&
         channel_ == other.channel_;
}

}  // namespace engine
