/*
 * Keeps the room's enabled points in a list and answers two kinds of question about them: a random
 * floor point that passes a tag filter, or the first point that belongs to a given decor. Points
 * are held by link, so one that has been destroyed reads as unset and is passed over. A debug
 * choice, once set, takes the place of one random draw.
 */
#include "home/action_points/location_pet_action_points.h"

#include "core/containers/collections.h"
#include "home/decor/location_stuff_container.h"
#include "home/decor/stuff_view.h"
#include "home/rooms/location.h"
#include "home/screen/location_view.h"
#include "pet/walking/box.h"

namespace mochi {
namespace {

// Half the width of a cat, with room to spare.
constexpr float kCatHalfWidth = 0.5f;
// Decor whose box starts higher stands on other decor or hangs on the wall.
constexpr float kStandsOnTheFloor = 0.3f;

// Height is ignored, and boxes that merely touch do not overlap.
bool OverlapOnTheFloor(const Bounds& a, const Bounds& b) {
  return a.min().x < b.max().x && b.min().x < a.max().x && a.min().z < b.max().z && b.min().z < a.max().z;
}

// The pet walks to a floor point straight in from the walking area, so other decor standing on the point or on that
// way makes it a point that the pet cannot take.
bool IsWayBlocked(const PetActionPoint& point) {
  if (point.type != PetActionPoint::Type::FLOOR_FOR_JUMP && point.type != PetActionPoint::Type::FLOOR_FOR_ANIMATION) {
    return false;
  }
  const Ref<LocationView> room = LocationView::Current();
  const Ref<Box> area = room && room->location() ? room->location()->GetWalkingArea() : nullptr;
  // Without a room, a walking area or decor there is nothing to measure against, and the way
  // counts as free.
  if (!area || !room->stuff()) return false;
  // The way starts at the spot of the walking area nearest to the point. If the area ends at x = 3
  // and the point is at x = 5, the way covers 2.5 to 5.5 once the cat's half width is added.
  const Vec3 to = point.owner().position(), from = area->Clamp(to);
  const Bounds way = Bounds::FromMinMax(glm::min(from, to) - kCatHalfWidth, glm::max(from, to) + kCatHalfWidth);
  for (const Ref<StuffView>& decor : room->stuff()->GetAllStuffInCurrentLocation()) {
    // The point's own decor does not block it.
    if (!IsAlive(decor) || decor->stuff == point.stuff) continue;
    const Bounds box = StuffView::GetColliderBounds(decor->scene_object);
    if (box.min().y < kStandsOnTheFloor && OverlapOnTheFloor(box, way)) return true;
  }
  return false;
}

}  // namespace

// The set of addresses makes the usual case quick, and the list is searched only when an address
// is already known. That search matters: a new point may get the address of one destroyed without
// being removed, and it must still be added.
void LocationPetActionPoints::AddPlacement(const Ref<PetActionPoint>& placement) {
  const std::string& name = placement->owner().name();
  if (!Contains(EnumValues<Type>(), placement->type)) {
    Log::Errorf("Unable register placement {0} because type {1} is not recognized", name, placement->type);
  } else if (!registered_.insert(placement.get()).second && Contains(points_, placement)) {
    Log::Errorf("Ignoging attempt to add placement {0} twice", name);
  } else {
    points_.push_back(placement);
  }
}

void LocationPetActionPoints::RemovePlacement(const Ref<PetActionPoint>& placement) {
  if (registered_.erase(placement.get()) > 0) std::erase(points_, placement);
}

Ref<PetActionPoint> LocationPetActionPoints::FindFirst(Type type, const auto& matches) const {
  for (const Link<PetActionPoint>& point : points_) {
    if (point && point->type == type && matches(*point)) return point;
  }
  return nullptr;
}

Ref<PetActionPoint> LocationPetActionPoints::GetRandomPlacementFrom(Type type, const ConfTagsFilter& filter) {
  // A copy, so that narrowing it down leaves the room's own list whole.
  auto candidates = points_;
  std::erase_if(candidates, [&](const auto& point) { return !point || point->type != type; });
  // The debug point goes ahead of the tag filter and is cleared as it is given. While the room has
  // no point of the wanted type, it waits for a later draw.
  if (!candidates.empty() && debug_placement_) return std::exchange(debug_placement_, nullptr);
  // Unset links are gone by now, so each point can be asked directly.
  std::erase_if(candidates, [&](const auto& point) { return !point->PassFilter(filter); });
  return candidates.empty() ? nullptr : candidates[Random::Int(0, std::ssize(candidates))];
}

Ref<PetActionPoint> LocationPetActionPoints::GetRandomFloorPlacementForJump(const ConfTagsFilter& filter) {
  const Ref<PetActionPoint> point = GetRandomPlacementFrom(Type::FLOOR_FOR_JUMP, filter);
  // The container for decor placed on top is looked up under the point's parent, beside the point
  // itself. Anything in it means the surface is taken.
  const Ref<SceneObject> surface =
      point ? point->owner().parent()->Find(StuffView::PLACEMENT_LAYER_CONTAINER_NAME) : nullptr;
  return surface && surface->child_count() > 0 ? nullptr : point;
}

Ref<PetActionPoint> LocationPetActionPoints::GetRandomFloorPlacementForAnimation(const ConfTagsFilter& filter) {
  return GetRandomPlacementFrom(Type::FLOOR_FOR_ANIMATION, filter);
}

Ref<PetActionPoint> LocationPetActionPoints::GetActionPointFor(const Ref<Stuff>& stuff, Type type) const {
  return FindFirst(type, [&](const PetActionPoint& point) { return point.stuff == stuff; });
}

Ref<PetActionPoint> LocationPetActionPoints::GetEmptyActionPointFor(const Ref<Stuff>& stuff, Type type) const {
  return FindFirst(type, [&](const PetActionPoint& point) {
    // The way is checked last because it goes through all the decor in the room.
    return point.stuff == stuff && !point.owned_by && !IsWayBlocked(point);
  });
}

Ref<PetActionPoint> LocationPetActionPoints::GetNewStuffCelebrationPoint(const Ref<Stuff>& stuff) const {
  const Ref<PetActionPoint> own = GetActionPointFor(stuff, Type::NEW_DECOR_ANIMATION);
  // The fallback is a floor point of the same decor, given even if it is owned or its way is
  // blocked.
  return own ? own : GetActionPointFor(stuff, Type::FLOOR_FOR_ANIMATION);
}

void LocationPetActionPoints::SetupDebugPlacement(const Ref<PetActionPoint>& cat_pl) {
  // The pressed point is where the pet lands, while draws give floor points, so the search is for
  // a floor point that links to it.
  const auto leads_there = [&](const PetActionPoint& point) { return Contains(point.links, cat_pl); };
  debug_placement_ = FindFirst(Type::FLOOR_FOR_JUMP, leads_there);
  // If this finds nothing either, the debug point stays unset and draws remain random.
  if (!debug_placement_) debug_placement_ = FindFirst(Type::FLOOR_FOR_ANIMATION, leads_there);
}

}  // namespace mochi
