// Where a picture is seen from: a camera, or the overlay, whose world is the screen in pixels.
#pragma once

#include "engine/math/shapes.h"

namespace engine {

class Camera;

struct View {
  static View Of(const Camera& camera);
  static View Overlay();

  bool Sees(const Bounds& bounds) const;
  float DepthOf(Vec3 point) const { return glm::dot(point - position, rotation * kForward); }
  Vec3 DirectionToViewer(Vec3 point) const {
    return orthographic ? rotation * -kForward : Normalized(position - point);
  }
  // The height of a pixel there, in the world's units.
  float PixelSizeAt(Vec3 point) const;

  const Camera* camera = nullptr;  // Null for the overlay.
  Mat4 world_to_clip{1};
  Vec3 position;
  Quat rotation;
  Vec2 pixel_size{1};
  bool orthographic = true;
};

}  // namespace engine
