// One drag of one decor with the finger: it glides along the nearest surface that takes its kind, and settles there
// when the finger lifts, or flies back to where it started when no surface takes it.
#pragma once

#include <string>

#include "core/prelude.h"

namespace mochi {

class PlacementLayer;
enum class EnumDecorPlacementLayer : int32_t;

class DecorDragNDrop : public Object {
 public:
  static constexpr float lerp = 8;
  static constexpr float kSnapSeconds = 0.25f;

  DecorDragNDrop();

  Routine DoDragFromSpot(Ref<SceneObject> go, EnumDecorPlacementLayer layer);
  // Puts the decor under the pointer first.
  Routine DoDrag(Ref<SceneObject> go, EnumDecorPlacementLayer layer);

  // On the plane z = 0; zero off the screen.
  static Vec3 GetMousePosition();
  Ref<PlacementLayer> GetFloorInReach() const;

  Vec3 origin = kZero;
  Vec3 delta = kZero;  // The grip: from the point under the finger to the decor, in x and y.
  Ref<SceneObject> instance;
  bool result = false;  // Whether the last drop landed on a surface.
  int layer_in;
  int layer_out;
  EnumDecorPlacementLayer layer_placement{};
  Ref<PlacementLayer> last_floor;
  Vec3 reset_point = kZero;
  Ref<SceneObject> reset_parent;
  float half_width = 0;

 private:
  Routine StartDrag();
  Routine Drag();
  Routine EndDrag();
  Routine TrySnapToFloor();
  void OnDragged();
};

// A stretch of the world's x axis that a decor takes up.
struct Segment {
  float width() const { return right - left; }
  bool IsIntersect(const Segment& other) const { return other.left <= right && left <= other.right; }
  float DistanceTo(const Segment& other) const;
  std::string ToString() const;

  float left = 0;
  float right = 0;
};

}  // namespace mochi
