/*
 * Finds the surface that a decor should stand on, and the place along it. Layers enter a shared
 * roster when enabled and leave it when disabled, and most of the static searches walk that
 * roster, keeping the layers that InReach accepts. Where several would do, the roster's order
 * decides. The other methods measure from the owner's position and the half length, and clamp x to
 * the span.
 */
#include "home/decor/placement_layer.h"

#include "config/decor.h"
#include "core/containers/collections.h"
#include "core/scene/hierarchy.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/roster.h"
#include "home/camera/in_room_camera.h"
#include "ui/input/mouse.h"

namespace mochi {
namespace {

Ref<PlacementLayer> Closest(Vec3 pos, EnumDecorPlacementLayer kind, const Ref<SceneObject>& leaving_out) {
  Ref<PlacementLayer> best;
  Roster<PlacementLayer>::ForEach([&](PlacementLayer& layer) {
    if (!layer.InReach(kind)) return;
    // A decor that carries surfaces of its own would otherwise tend to find one of them nearest,
    // and be placed on itself.
    if (leaving_out && TransformExtensions::IsChildOrSubchildOf(layer.object(), leaving_out)) return;
    if (!best || layer.GetDistance(pos) < best->GetDistance(pos)) best = &layer;
  });
  return best;
}

}  // namespace

REGISTER_COMPONENT(PlacementLayer);

void PlacementLayer::Describe(Description<PlacementLayer>& d) {
  d.Field("placement_layer", &PlacementLayer::placement_layer);
  d.Field("width", &PlacementLayer::width);
}

void PlacementLayer::OnEnable() { Roster<PlacementLayer>::Add(this); }

void PlacementLayer::OnDisable() { Roster<PlacementLayer>::Remove(this); }

Ref<PlacementLayer> PlacementLayer::GetClosestTo(Vec3 pos, EnumDecorPlacementLayer kind) {
  return Closest(pos, kind, nullptr);
}

Ref<PlacementLayer> PlacementLayer::GetClosestTo(const Ref<SceneObject>& object, EnumDecorPlacementLayer kind) {
  return Closest(object->position(), kind, object);
}

Ref<PlacementLayer> PlacementLayer::GetLayerById(EnumDecorPlacementLayer kind) {
  Ref<PlacementLayer> first;
  Roster<PlacementLayer>::ForEach([&](PlacementLayer& layer) {
    // ForEach goes through the whole roster, so the test of first is what keeps a later layer from
    // replacing it.
    if (!first && layer.InReach(kind)) first = &layer;
  });
  if (!first) Log::Errorf("Layer not found, layer_id = {0}", kind);
  return first;
}

std::vector<Ref<PlacementLayer>> PlacementLayer::AllTaking(EnumDecorPlacementLayer kind) {
  std::vector<Ref<PlacementLayer>> taking;
  Roster<PlacementLayer>::ForEach([&](PlacementLayer& layer) {
    if (layer.InReach(kind)) taking.emplace_back(&layer);
  });
  return taking;
}

Ref<PlacementLayer> PlacementLayer::GetSurfaceUnder(const Ref<SceneObject>& decor, EnumDecorPlacementLayer kind) {
  // Positions that went through a save or a tween keep a float's rounding.
  constexpr float kTolerance = 0.02f;
  const Vec3 at = decor->position();
  Ref<PlacementLayer> under;
  Roster<PlacementLayer>::ForEach([&](PlacementLayer& layer) {
    if (under || !layer.InReach(kind) || TransformExtensions::IsChildOrSubchildOf(layer.object(), decor)) return;
    const Vec3 surface = layer.owner().position();
    // Height and depth must both agree: for a surface at y = 1, a decor at 1.015 stands on it and
    // one at 1.03 does not.
    if (std::abs(at.y - surface.y) > kTolerance || std::abs(at.z - surface.z) > kTolerance) return;
    // Tests the decor's position and not its edges, so a decor may overhang the end and still
    // count as standing here.
    if (at.x < layer.left_bound().x - kTolerance || at.x > layer.right_bound().x + kTolerance) return;
    under = &layer;
  });
  return under;
}

Ref<PlacementLayer> PlacementLayer::NearestToView(const std::vector<Ref<PlacementLayer>>& layers) {
  const Ref<InRoomCamera> room_camera = Camera::main() ? Camera::main()->GetComponent<InRoomCamera>() : nullptr;
  // Without an in-room camera the world's x = 0 serves as the middle.
  const float middle = room_camera ? room_camera->SeenMiddleX() : 0;
  const auto gap = [&](const Ref<PlacementLayer>& layer) {
    // Zero when the span holds the middle, else the distance to its nearer end. With the middle at
    // 2, a span from 3 to 5 gives 1 and a span from 0 to 4 gives 0.
    return std::max({layer->left_bound().x - middle, middle - layer->right_bound().x, 0.0f});
  };
  Ref<PlacementLayer> nearest;
  for (const Ref<PlacementLayer>& layer : layers) {
    if (!nearest || gap(layer) < gap(nearest)) nearest = layer;
  }
  return nearest;
}

bool PlacementLayer::InReach(EnumDecorPlacementLayer kind) const { return Contains(placement_layer, kind); }

float PlacementLayer::GetDistance(Vec3 pos) const {
  const Vec2 offset = glm::abs(Vec2(pos - owner().position()));
  // Above or below the span only half the height counts. For a layer at the origin with width 2,
  // the point (1.5, 1) is at 0.5, while (3, 1) lies 1 past the end and is at about 1.41.
  return offset.x > width ? Length(Vec2(offset.x - width, offset.y)) : offset.y / 2;
}

Vec3 PlacementLayer::GetPosFor(float half_size) const {
  const Vec3 pointer = Mouse::GetWorldPositionOnPlane(Input::pointer_position(), Camera::main()->near_clip);
  Vec3 pos = owner().position();
  // Only x follows the pointer; height and depth stay the surface's. At x = 0 with width 2 and
  // half_size 0.5, a pointer at 3 gives 1.5. The limits are in order only while half_size is no
  // more than width.
  pos.x = Clamp(pointer.x, left_bound().x + half_size, right_bound().x - half_size);
  return pos;
}

Vec3 PlacementLayer::GetPositionForInitialPlacement() const {
  Vec3 pos = owner().position();
  const Ref<InRoomCamera> room_camera = Camera::main()->GetComponent<InRoomCamera>();
  // Without an in-room camera, the main camera's own x is used. The clamp below takes no account
  // of the decor's width, unlike GetPosFor.
  pos.x = room_camera ? room_camera->SeenMiddleX() : Camera::main()->owner().position().x;
  // Beside a short surface, such as a shelf, the decor would stand on nothing.
  pos.x = Clamp(pos.x, left_bound().x, right_bound().x);
  return pos;
}

bool PlacementLayer::HasStuff() const {
  // Any active child counts, whatever it is; the child's own state is asked, not that of its
  // parents.
  return std::ranges::any_of(owner().children(), [](const Ref<SceneObject>& child) { return child->active_self(); });
}

}  // namespace mochi
