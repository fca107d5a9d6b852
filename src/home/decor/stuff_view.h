// A decor as it is shown: a root with the controller, and below it the raw view, a copy of the decor's template.
//
// The template is named "d_<name>". Its direct children are "<name>", which design mode tints and animates, and
// optionally "collider" for overlaps, "PlacementLayer" for what can stand on it, and the pet's action points.
#pragma once

#include "engine/animation/tween.h"
#include "home/decor/stuff.h"

namespace mochi {

class PlacementLayer;
class StuffCollisionHelper;
class StuffController;

// On a decor that answers taps itself, instead of drawing the pet's interest.
class IDecorCustomClickLogic {
 public:
  virtual ~IDecorCustomClickLogic() = default;
  virtual void OnClick() = 0;
};

// It can outlive its objects: test IsAlive before touching them.
class StuffView : public Object {
 public:
  static constexpr char PLACEMENT_LAYER_CONTAINER_NAME[] = "PlacementLayer";
  static constexpr char COLLIDER_CONT_NAME[] = "collider";

  // When the decor's template is missing, that is logged and the view shows nothing.
  static Ref<StuffView> Create(Ref<Stuff> stuff);
  explicit StuffView(Ref<Stuff> stuff) : stuff(std::move(stuff)) {}

  // Of the box on the descendant "collider"; without one, the object's position alone.
  static Bounds GetColliderBounds(const Ref<SceneObject>& object);

  const ConfRef<ProtoDecor>& proto() const { return stuff->proto; }
  const Ref<SceneObject>& transform() const { return scene_object; }
  // From -180 to 180.
  float rotation_y() const { return DeltaAngle(0, scene_object->local_euler().y); }
  void set_rotation_y(float degrees) { scene_object->set_local_euler({0, degrees, 0}); }
  float applied_scale() const { return scene_object->local_scale().x / original_scale.x; }

  void RestoreRotationAndScaleFromDataState();
  void RestoreTransformFromDataState();

  // A decor from the store stays hidden until the camera has reached it, and then drops in. Kept before it has
  // landed, it shows at once where it rests, so that what stands on it or beside it never meets it in the air.
  void HideUntilItLands();
  bool is_waiting_to_land() const { return waiting_to_land_; }
  // Shows it if it waits, and ends its drop where it rests. Nothing for a decor at rest.
  void Land();

  static constexpr Vec3 original_scale = kOne;  // The template's own scale sits on the raw view.
  const Ref<Stuff> stuff;
  Ref<SceneObject> scene_object;
  Ref<SceneObject> raw_view;
  Ref<StuffController> controller;
  Ref<PlacementLayer> placement_layer;         // Unset when nothing can stand on it.
  Ref<StuffCollisionHelper> collision_helper;  // Unset when it never overlaps.
  Tween landing;                               // Its drop into place, while it lasts.

 private:
  void BuildRawView();

  bool waiting_to_land_ = false;
};

inline namespace StuffViewExtensions {

// False once the decor is disposed of, or its room is gone.
bool IsAlive(const Ref<StuffView>& view);
bool IsToy(const Ref<StuffView>& view);

// "d_sofa (copy)" gives "sofa".
std::string GetAnimationTargetName(std::string_view name);
// The child of that name. Failing that, with an error logged, the first child if there is one.
Ref<SceneObject> GetStuffBaseSceneObject(const Ref<StuffView>& view);
template <class T>
Ref<T> AddStuffViewComponentOnce(const Ref<StuffView>& view) {
  const Ref<SceneObject> target = GetStuffBaseSceneObject(view);
  return target ? target->GetOrAddComponent<T>() : nullptr;
}

// Shows it if it waits to land, and drops it into its place.
Routine PlayAppearanceAnimation(Ref<StuffView> view);

}  // namespace StuffViewExtensions
}  // namespace mochi
