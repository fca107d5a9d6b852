// The one pointer that the game reads: its press, its long tap, and what lies under it.
// Rays are the main camera's. A point is zero when the pointer is off the screen or its ray meets nothing.
#pragma once

#include <optional>
#include <string_view>

#include "core/prelude.h"
#include "engine/physics/physics.h"

namespace mochi {

class Mouse {
 public:
  static constexpr float longTapBound = 0.2f;

  // Notes a new press. The frame calls it too, since a short frame has no fixed step.
  static void update();
  // True in the one fixed step in which a still press grows older than the bound.
  static bool longTap();
  static float time() { return Time::time() - downTime; }
  // Whole pixels from the press; -1 while the button is up.
  static int distance();
  static bool IsDown();

  static Vec3 vp_position();
  // On the near plane.
  static Vec3 position();
  static Vec3 worldPosition();
  static std::optional<RaycastHit> hitObject();
  static Vec3 roomPosition();
  static Vec3 GetWorldPositionOnPlane(Vec2 screenPosition, float z);

  static bool IsOverCat();
  // These ask about the hovered object and its ancestors.
  static bool IsOverLayer(int layer_num);
  static bool IsOverTag(std::string_view tag);
  static bool IsOverObject(const Ref<SceneObject>& object);
  // False over the interface and over windows.
  static bool CanDragNow();

  static inline Vec2 downPosition{0, 0};
  static inline float downTime = 0;
  static inline bool longTapContinues = false;  // From a long tap until the next press.

 private:
  static inline bool press_judged_ = true;  // Whether the press has had its one chance to be a long tap.
};

}  // namespace mochi
