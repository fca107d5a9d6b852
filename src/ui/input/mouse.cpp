/*
 * Answers questions about the pointer from three sources. Press data is stored by update when the
 * button goes down, and longTap and distance measure against it. World points come from rays
 * through the main camera, and the IsOver tests read the list of hovered objects. Missing cameras
 * and missed rays end in an empty hit or a zero point, so callers can't tell a miss from a hit at
 * the origin by the point alone.
 */
#include "ui/input/mouse.h"

#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/scene/frame.h"
#include "pet/look/breed_handle.h"
#include "ui/widgets/pointer_helpers.h"

namespace mochi {
namespace {

constexpr int kLongTapReach = 25;
constexpr float kRoomDepth = 100;

std::optional<Ray> RayThrough(Vec2 screen_point) {
  const Ref<Camera> camera = Camera::main();
  if (!camera || !InputUtils::IsInputInScreen(screen_point)) return std::nullopt;
  return camera->ScreenPointToRay(screen_point);
}

std::optional<RaycastHit> CastPointer(float max_distance, LayerMask layers) {
  const std::optional<Ray> ray = RayThrough(Input::pointer_position());
  return ray ? Physics::Raycast(*ray, max_distance, layers) : std::nullopt;
}

Vec3 PointOf(const std::optional<RaycastHit>& hit) { return hit ? hit->point : kZero; }

bool AnyHovered(const auto& matches) {
  // A link that has become empty is skipped before matches can dereference it.
  return std::ranges::any_of(Pointer::current().hovered,
                             [&](const Link<SceneObject>& object) { return object && matches(*object); });
}

const FrameSystem kNotePress(Stage::Pointer, Mouse::update);

}  // namespace

void Mouse::update() {
  // Does nothing outside the frame of a press, so calling it twice in that frame stores the same
  // press again.
  if (!Input::WentDown()) return;
  downPosition = Input::pointer_position();
  downTime = Time::time();
  longTapContinues = false;
  press_judged_ = false;
}

// Game time moves by frames, which can be longer or shorter than a fixed step. So the step that crosses the bound is
// the first one to see it crossed.
bool Mouse::longTap() {
  // The exchange comes last so that calls before the bound don't use up the press's one chance.
  // For a press at 10.0, a call at 10.15 stops at the time test, and one at 10.25 judges it. If
  // the pointer is then 25 or more pixels away, the press has failed for good, even if it moves
  // back.
  if (!IsDown() || time() <= longTapBound || std::exchange(press_judged_, true)) return false;
  return longTapContinues = distance() < kLongTapReach;
}

int Mouse::distance() { return IsDown() ? RoundToInt(Distance(Input::pointer_position(), downPosition)) : -1; }

bool Mouse::IsDown() { return Input::IsHeld(); }

// Between two screens there is no main camera, and the pointer is nowhere, as it is for the rays above.
Vec3 Mouse::vp_position() {
  const Ref<Camera> camera = Camera::main();
  return camera ? camera->ScreenToViewportPoint({Input::pointer_position(), 0}) : kZero;
}

Vec3 Mouse::position() {
  const Ref<Camera> camera = Camera::main();
  return camera ? camera->ScreenToWorldPoint({Input::pointer_position(), camera->near_clip}) : kZero;
}

Vec3 Mouse::worldPosition() { return PointOf(hitObject()); }

std::optional<RaycastHit> Mouse::hitObject() { return CastPointer(kInfinity, Physics::kDefaultLayers); }

Vec3 Mouse::roomPosition() { return PointOf(CastPointer(kRoomDepth, Layers::Mask({"Room"}))); }

Vec3 Mouse::GetWorldPositionOnPlane(Vec2 screenPosition, float z) {
  const std::optional<Ray> ray = RayThrough(screenPosition);
  if (!ray || ray->direction.z == 0) return kZero;
  // Finds how many directions reach the plane: from z -10 with direction z 0.5, plane 0 is 20
  // away. A ray parallel to the plane would divide by zero, hence the test above.
  return ray->origin + ray->direction * ((z - ray->origin.z) / ray->direction.z);
}

bool Mouse::IsOverCat() {
  const std::optional<RaycastHit> hit = hitObject();
  // The collider may sit on a child of the cat, so the search goes up through its parents.
  return hit && hit->collider->GetComponentInParent<BreedHandle>();
}

bool Mouse::IsOverLayer(int layer_num) {
  return AnyHovered([&](const SceneObject& hovered) { return hovered.layer() == layer_num; });
}

bool Mouse::IsOverTag(std::string_view tag) {
  return AnyHovered([&](const SceneObject& hovered) { return hovered.tag() == tag; });
}

bool Mouse::IsOverObject(const Ref<SceneObject>& object) {
  // Compares addresses, so a null object matches nothing.
  return AnyHovered([&](const SceneObject& hovered) { return &hovered == object.get(); });
}

bool Mouse::CanDragNow() {
  static const LayerMask not_dragged_layers = Layers::Mask({"UI", "Ignore Raycast", "Window"});
  // One hovered object on a listed layer is enough to forbid the drag, even with others around it.
  // With nothing hovered, dragging is allowed.
  return !AnyHovered(
      [](const SceneObject& hovered) { return (not_dragged_layers & Layers::Bit(hovered.layer())) != 0; });
}

}  // namespace mochi
