/*
 * Makes views for a camera or the overlay, and reads culling and pixel size off the rows of their
 * matrix.
 */
#include "engine/render/view.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace engine {

View View::Of(const Camera& camera) {
  return {.camera = &camera,
          .world_to_clip = camera.world_to_clip(),
          .position = camera.owner().position(),
          .rotation = camera.owner().rotation(),
          .pixel_size = camera.pixel_size(),
          .orthographic = camera.orthographic};
}

View View::Overlay() {
  return {.world_to_clip = Compose({-1, -1, 0}, {}, {2.0f / Screen::size(), 0}), .pixel_size = Screen::size()};
}

bool View::Sees(const Bounds& bounds) const {
  const Mat4 rows = glm::transpose(world_to_clip);
  for (int axis = 0; axis < 3; ++axis) {
    // The box is outside a plane when its centre lies further out than its extents reach towards
    // it.
    for (const Vec4& plane : {rows[3] + rows[axis], rows[3] - rows[axis]}) {
      if (glm::dot(plane, Vec4(bounds.center, 1)) + glm::dot(glm::abs(Vec3(plane)), bounds.extents) < 0) return false;
    }
  }
  return true;
}

float View::PixelSizeAt(Vec3 point) const {
  const Mat4 rows = glm::transpose(world_to_clip);
  // Ten units over 1000 pixels, orthographic: the row's length is 0.2, so 2 * 1 / (0.2 * 1000) =
  // 0.01.
  return 2 * std::abs(glm::dot(rows[3], Vec4(point, 1))) / (Length(Vec3(rows[1])) * pixel_size.y);
}

}  // namespace engine
