/*
 * Carries a decor through one drag as a chain of routines: DoDragFromSpot records the grip and
 * half width, then awaits StartDrag, Drag and EndDrag in turn. They share instance, delta and
 * half_width, so these have to be set before the first of them runs. While the finger is down,
 * OnDragged moves the decor part of the way to its target each frame; the drop then picks the
 * final surface and sets result.
 */
#include "home/design/decor_drag_n_drop.h"

#include "core/scene/hierarchy.h"
#include "engine/animation/tween.h"
#include "engine/input/input.h"
#include "engine/scene/layers.h"
#include "home/decor/placement_layer.h"
#include "home/decor/stuff_view.h"
#include "home/screen/location_view.h"
#include "ui/input/mouse.h"
#include "ui/widgets/pointer_helpers.h"

namespace mochi {

DecorDragNDrop::DecorDragNDrop() : layer_in(Layers::Index("Ignore Raycast")), layer_out(Layers::Index("Decor")) {}

Vec3 DecorDragNDrop::GetMousePosition() {
  const Vec2 pointer = Input::pointer_position();
  return InputUtils::IsInputInScreen(pointer) ? Mouse::GetWorldPositionOnPlane(pointer, 0) : kZero;
}

Ref<PlacementLayer> DecorDragNDrop::GetFloorInReach() const {
  return PlacementLayer::GetClosestTo(GetMousePosition(), layer_placement);
}

Routine DecorDragNDrop::DoDrag(Ref<SceneObject> go, EnumDecorPlacementLayer layer) {
  go->set_position(GetMousePosition());
  co_await DoDragFromSpot(go, layer);
}

Routine DecorDragNDrop::DoDragFromSpot(Ref<SceneObject> go, EnumDecorPlacementLayer layer) {
  layer_placement = layer;
  instance = go;
  // Zero for a decor without a box, which then may settle with its middle on the very end of a
  // surface.
  half_width = StuffView::GetColliderBounds(go).size().x * 0.5f;
  delta = go->position() - Mouse::worldPosition();
  delta.z = 0;
  co_await StartDrag();
  co_await Drag();
  co_await EndDrag();
}

Routine DecorDragNDrop::StartDrag() {
  // Taken before the move under the room below; a failed drop goes back to both.
  reset_point = instance->position();
  reset_parent = instance->parent();
  origin = GetMousePosition();
  // From here on the decor takes no taps, and the other decor's detectors ignore it.
  SetLayerRecursively(instance, layer_in);
  if (const Ref<LocationView> room = LocationView::Current()) instance->SetParent(room->object());
  co_await NextFrame();
}

Routine DecorDragNDrop::Drag() {
  while (Input::IsHeld()) {
    OnDragged();
    co_await NextFrame();
  }
}

void DecorDragNDrop::OnDragged() {
  const Vec3 pos = instance->position();
  const Ref<PlacementLayer> floor = GetFloorInReach();
  // A frame of 0.02 s covers 0.16 of the way left; from 0.125 s on, the cap makes the decor arrive
  // and not pass the target.
  const float t = std::min(Time::delta() * lerp, 1.0f);
  Vec3 target;
  if (floor) {
    last_floor = floor;
    target = floor->GetPosFor(half_width);
    // Only the sideways grip counts on a surface, which itself sets height and depth.
    target.x += delta.x;
  } else {
    target = Mouse::GetWorldPositionOnPlane(Input::pointer_position(), pos.z) + delta;
  }
  instance->set_position(Lerp(pos, target, t));
}

Routine DecorDragNDrop::EndDrag() {
  result = false;
  co_await TrySnapToFloor();
  SetLayerRecursively(instance, layer_out);
  instance = nullptr;
  co_await NextFrame();
}

Routine DecorDragNDrop::TrySnapToFloor() {
  Ref<PlacementLayer> floor = GetFloorInReach();
  if (!floor) floor = last_floor;
  if (floor) {
    result = true;
    Vec3 v = floor->GetPosFor(half_width);
    // On a surface from 0 to 4, a decor of half width 0.5 dropped at 4.2 is held at 3.5.
    v.x += delta.x;
    // A surface narrower than the decor keeps it at its left end.
    v.x = std::max(std::min(v.x, floor->right_bound().x - half_width), floor->left_bound().x + half_width);
    Tween::Position(instance).To(v, kSnapSeconds, Easing::Linear);
  } else {
    Tween::Position(instance).To(reset_point, kSnapSeconds, Easing::Linear);
    instance->SetParent(reset_parent);
    result = false;
  }
  // The tween runs on its own; waiting as long keeps the decor from taking taps until it has
  // settled.
  co_await WaitSeconds(kSnapSeconds);
}

float Segment::DistanceTo(const Segment& other) const {
  return left < other.left ? std::abs(other.left - right) : std::abs(left - other.right);
}

std::string Segment::ToString() const { return Format("l: {0} r: {1}", left, right); }

}  // namespace mochi
