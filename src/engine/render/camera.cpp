/*
 * Describes the camera component and does its projection arithmetic, left-handed with z pointing
 * ahead. ViewSizeAt is the base of it: the projection matrix, the viewport conversions and the ray
 * through a pixel all derive from the view's width and height at some distance. OnEnable and
 * OnDisable keep Roster<Camera> up to date, and main and All read from it.
 */
#include "engine/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/reflect/describe.h"
#include "engine/render/rendering.h"
#include "engine/render/screen.h"
#include "engine/render/view.h"
#include "engine/scene/roster.h"

namespace engine {

REGISTER_COMPONENT(Camera);

void Camera::Describe(Description<Camera>& d) {
  d.Field("orthographic", &Camera::orthographic);
  d.Field("orthographic_size", &Camera::orthographic_size);
  d.Field("field_of_view", &Camera::field_of_view);
  d.Field("near_clip", &Camera::near_clip);
  d.Field("far_clip", &Camera::far_clip);
  d.Field("depth", &Camera::depth);
  d.Field("layer_mask", &Camera::layer_mask);
  d.Setter("layers", [](Camera& camera, const std::vector<std::string>& names) {
    // "layers" replaces the mask, while "except_layers" takes bits away from the mask as it
    // stands, so the order in which the two are applied matters.
    camera.layer_mask = 0;
    for (const std::string& name : names) camera.layer_mask |= Layers::Mask({name});
  });
  d.Setter("except_layers", [](Camera& camera, const std::vector<std::string>& names) {
    for (const std::string& name : names) camera.layer_mask &= ~Layers::Mask({name});
  });
  d.Field("clear", &Camera::clear);
  d.Field("background", &Camera::background);
  d.Field("target", &Camera::target);
}

Ref<Camera> Camera::main() {
  Ref<Camera> found;
  Roster<Camera>::ForEach([&](Camera& camera) {
    if (!found && camera.owner().tag() == "MainCamera") found = &camera;
  });
  return found;
}

std::vector<Ref<Camera>> Camera::All() {
  std::vector<Ref<Camera>> cameras;
  Roster<Camera>::ForEach([&](Camera& camera) { cameras.emplace_back(&camera); });
  // Being stable, the sort leaves cameras of equal depth in roster order.
  std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->depth; });
  return cameras;
}

Vec2 Camera::pixel_size() const { return target ? target->size() : Screen::size(); }

Vec2 Camera::ViewSizeAt(float distance) const {
  // At 60 degrees and a distance of 10 the half height is 10 * tan(30°), about 5.8. An
  // orthographic view ignores the distance.
  const float half_height = orthographic ? orthographic_size : distance * std::tan(field_of_view * kDegToRad / 2);
  return Vec2(aspect(), 1) * half_height * 2.0f;
}

Mat4 Camera::world_to_clip() const {
  // A frustum's extents are given at the near plane, so the size is measured there.
  const Vec2 half = ViewSizeAt(near_clip) / 2.0f;
  const Mat4 projection = orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, near_clip, far_clip)
                                       : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, near_clip, far_clip);
  const Quat turn = Inverse(owner().rotation());
  return projection * Compose(turn * -owner().position(), turn, kOne);
}

Vec3 Camera::WorldToViewportPoint(Vec3 point) const {
  const Vec3 local = owner().InverseTransformDirection(point - owner().position());
  const Vec2 size = ViewSizeAt(local.z);
  // In perspective the view has no size at distance 0, and the division must be avoided. Behind
  // the camera the size is negative and the point comes out mirrored, which a caller can tell by
  // z.
  return {size.y == 0 ? Vec2(0) : Vec2(local) / size + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 point) const {
  return owner().position() + owner().TransformDirection({(Vec2(point) - 0.5f) * ViewSizeAt(point.z), point.z});
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
  const Vec2 slope = orthographic ? Vec2(0) : (point / pixel_size() - 0.5f) * ViewSizeAt(1);
  return Ray::Along(ScreenToWorldPoint({point, near_clip}), owner().TransformDirection({slope, 1}));
}

bool Camera::Sees(const Bounds& bounds) const { return View::Of(*this).Sees(bounds); }

void Camera::Render() const {
  if (!target) throw Exception(fmt::format("The camera {} has no texture to render into", owner().path()));
  Rendering::DrawToTarget(*this);
}

void Camera::OnEnable() { Roster<Camera>::Add(this); }
void Camera::OnDisable() { Roster<Camera>::Remove(this); }

}  // namespace engine
