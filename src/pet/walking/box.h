// The part of a room in which the pet walks: a box round this object, along the world's axes.
#pragma once

#include "core/prelude.h"

namespace engine {
class Camera;
}

namespace mochi {

class Box : public Component {
 public:
  static void Describe(Description<Box>& d);

  Vec3 GetRandomPoint() const;
  // When the camera sees the whole box, any point.
  Vec3 GetRandomPointOutsideCamera(const Camera& camera) const;
  // Two front corners by turns, counted from the origin and not from the box.
  Vec3 GetNextHardPoint();
  Vec3 Clamp(Vec3 poi) const;

  float x = 1;
  float y = 1;
  float z = 1;

 private:
  Vec3 extents() const { return Vec3(x, y, z) / 2.0f; }

  // Made from the sizes at first use, and kept.
  std::optional<std::array<Vec3, 2>> hard_points_;
  int32_t hard_point_index_ = 1;
};

}  // namespace mochi
