// A described property of one object, or one channel of it, seen as floats: found once by name, then set cheaply.
#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/class_info.h"

namespace engine {

class FloatProperty {
 public:
  // The target is a component, or a scene object (position, rotation, scale, active). The path is "color", "color.a",
  // or within a group "blend_shape.smile". False when there is no such property, or it is not made of numbers.
  static FloatProperty Find(Object& target, std::string_view path);

  // False also once the target is gone. Get then gives zeros, and Set does nothing.
  explicit operator bool() const { return static_cast<bool>(target_); }

  // How many of the four floats count. A rotation is three Euler angles, and a truth value is true from 0.5.
  int channels() const { return channel_ < 0 ? field_.info->type.channels : 1; }
  Vec4 Get() const;
  void Set(Vec4 floats) const;

  // Equal for the same channel of the same property of the same object.
  bool operator==(const FloatProperty& other) const;

 private:
  Link<Object> target_;
  BoundField field_;
  std::string key_;
  int channel_ = -1;
};

}  // namespace engine
