/*
 * Builds a canvas or an extra camera in code, turns world points into canvas points, and mirrors a
 * rect vertically.
 */
#include "ui/canvas_utils.h"

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace mochi {

REGISTER_COMPONENT(CameraLayer);

Ref<Canvas> CanvasUtils::CreateDefaultCanvas(const Ref<SceneObject>& parent) {
  const Ref<Canvas> canvas = SceneObject::Create("canvas", parent)->AddComponent<Canvas>();
  canvas->set_camera(parent->GetComponentInChildren<Camera>());
  return canvas;
}

Vec3 WorldToCanvasPoint(const Camera& camera, Vec3 world_position, const RectTransform& canvas_transform) {
  // Viewport coordinates run from 0 to 1 across the view, so subtracting 0.5 puts zero at the
  // centre. A point at (0.75, 0.5) on an 800 by 600 canvas gives (200, 0).
  return {(Vec2(camera.WorldToViewportPoint(world_position)) - 0.5f) * canvas_transform.size(), 0};
}

void TransformExtensions::MirrorAnchoredPosY(RectTransform& rect) {
  rect.set_anchored_position(rect.anchored_position() * Vec2(1, -1));
}

void CameraLayer::Setup(std::string_view layer, float depth) {
  layer_camera = Create<Camera>("camera");
  layer_camera->orthographic = true;
  layer_camera->orthographic_size = 5;
  layer_camera->clear = Camera::Clear::Depth;
  layer_camera->layer_mask = Layers::Mask({layer});
  layer_camera->depth = depth;
}

}  // namespace mochi
