// The root of a tree of interface elements, which are drawn in sibling order, parents first.
//
// On the screen it sizes itself: at least its reference size, expanded to the window's shape. With a camera it stands
// in front of that camera; without one it is an overlay, above all cameras, and its world units are pixels. In the
// world it is an object like any other. A canvas inside another only sorts its own part of the tree apart.
#pragma once

#include <string>

#include "engine/render/drawable.h"
#include "engine/ui/element.h"

namespace engine {

class Camera;

class Canvas : public Element, public Drawable {
 public:
  NESTED_ENUM(Space, Screen, World);
  static constexpr Vec2 kReferenceSize{1334, 750};

  static void Describe(Description<Canvas>& d);

  // The outermost canvas that the object is on. Null when there is none.
  static Canvas* RootOf(const SceneObject& object);
  // Whether this is its object's `RootOf`; it looks above only as far as the nearest canvas.
  bool is_root() const;

  Space space() const { return space_; }
  void set_space(Space space);
  const Link<Camera>& camera() const { return camera_; }
  void set_camera(Link<Camera> camera);

  bool is_overlay() const;
  // The camera through which the player sees it. Unset for an overlay.
  Ref<Camera> viewer() const;
  // Pixels to a unit, for a canvas on the screen.
  float scale_factor() const;
  Vec2 WorldToScreen(Vec3 point) const;
  Ray ScreenToRay(Vec2 point) const;

  // Follows the screen and the camera. This happens in every frame anyway.
  void Fit();
  // Fits each outermost canvas and lays out what asked for it on it, as each frame does.
  static void LayOutRoots();

  // The frontmost object of its own part of the tree that the pointer would hit there.
  Ref<SceneObject> HitAt(Vec2 screen_point) const;

  std::optional<DrawOrder> OrderIn(const View& view) const override;
  // The same, where `root` is already known to be its `RootOf`.
  std::optional<DrawOrder> OrderIn(const View& view, const Canvas& root) const;
  void Draw(DrawList& list) override;

  void OnEnable() override;
  void OnDisable() override;

  // Lays out every tree whole in every frame, as layout did before it passed by what had not asked for it: a check
  // that the two show the same.
  static inline bool lays_out_whole = false;

  Vec2 reference_size = kReferenceSize;
  float plane_distance = 10;
  // Among other canvases, and among the sprites of its camera.
  std::string sorting_layer = "Default";
  int sorting_order = 0;

 private:
  float ScaleFactorAsRoot() const;

  Space space_ = Space::Screen;
  Link<Camera> camera_;
  mutable bool is_root_ = false;  // As of `root_as_of_`, a `RectTransform::tree_edition`.
  mutable uint64_t root_as_of_ = 0;
};

}  // namespace engine
