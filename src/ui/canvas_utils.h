// Canvases and cameras that are made in code, and places on them.
#pragma once

#include "engine/ui/canvas.h"
#include "ui/view.h"

namespace mochi {

namespace CanvasUtils {

inline constexpr Vec2 REFERENCE_RESOLUTION = Canvas::kReferenceSize;

// A new child "canvas", in front of the first camera below `parent`.
Ref<Canvas> CreateDefaultCanvas(const Ref<SceneObject>& parent);
inline Vec2 CalcCanvasRelativeCoords(float rel_x, float rel_y) { return REFERENCE_RESOLUTION * Vec2(rel_x, rel_y); }

}  // namespace CanvasUtils

// From the canvas's centre.
Vec3 WorldToCanvasPoint(const Camera& camera, Vec3 world_position, const RectTransform& canvas_transform);

namespace TransformExtensions {

void MirrorAnchoredPosY(RectTransform& rect);

}  // namespace TransformExtensions

// Draws one scene layer, flat, over the cameras before it.
class CameraLayer : public View {
 public:
  void Setup(std::string_view layer, float depth);

  Link<Camera> layer_camera;
};

}  // namespace mochi
