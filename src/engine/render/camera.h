// Looks along its object's z axis and draws the layers of its mask, to the screen or into a texture.
#pragma once

#include "engine/math/shapes.h"
#include "engine/reflect/enum_names.h"
#include "engine/render/render_texture.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

class Camera : public Component {
 public:
  // With Depth it draws over the picture of the cameras before it.
  NESTED_ENUM(Clear, Color, Depth);

  static constexpr Color kDefaultBackground = Color::FromHex(0xFFF4E0);

  static void Describe(Description<Camera>& d);

  // The first enabled camera whose object has the tag "MainCamera".
  static Ref<Camera> main();
  // The enabled ones, in the order they draw.
  static std::vector<Ref<Camera>> All();

  // Of its target, or else of the screen.
  Vec2 pixel_size() const;
  float aspect() const { return pixel_size().x / pixel_size().y; }
  // How much of the world it sees at a distance.
  Vec2 ViewSizeAt(float distance) const;
  Mat4 world_to_clip() const;

  // The viewport runs from 0 to 1, and the screen in pixels, from the bottom left. z is the distance ahead.
  Vec3 WorldToViewportPoint(Vec3 point) const;
  Vec3 ViewportToWorldPoint(Vec3 point) const;
  Vec3 WorldToScreenPoint(Vec3 point) const { return ViewportToScreenPoint(WorldToViewportPoint(point)); }
  Vec3 ScreenToWorldPoint(Vec3 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
  Vec3 ScreenToViewportPoint(Vec3 point) const { return point / Vec3(pixel_size(), 1); }
  Vec3 ViewportToScreenPoint(Vec3 point) const { return point * Vec3(pixel_size(), 1); }
  // From the near plane.
  Ray ScreenPointToRay(Vec2 point) const;

  bool SeesLayer(int layer) const { return (layer_mask & Layers::Bit(layer)) != 0; }
  // Whether any of the box lies within the six planes of its frustum.
  bool Sees(const Bounds& bounds) const;

  // Draws into its target now, enabled or not. Throws when it has none.
  void Render() const;

  void OnEnable() override;
  void OnDisable() override;

  bool orthographic = false;
  float orthographic_size = 5;  // Half the height that it sees.
  float field_of_view = 60;     // From bottom to top, in degrees.
  float near_clip = 0.3f;
  float far_clip = 1000;

  float depth = 0;  // Higher ones draw later.
  LayerMask layer_mask = Layers::kAll;
  Clear clear = Clear::Color;
  Color background = kDefaultBackground;
  Ref<RenderTexture> target;
};

}  // namespace engine
