/*
 * Ties a point's enabled time to its place in the current room's list: it joins when enabled and
 * leaves when disabled. The rest describes its fields by name, draws one of its links and tests
 * its tags.
 */
#include "home/action_points/pet_action_point.h"

#include "config/conditions.h"
#include "core/containers/collections.h"
#include "home/action_points/location_pet_action_points.h"
#include "home/screen/location_view.h"

namespace mochi {

bool TagUtils::HasAnyTag(const std::vector<std::string>& tags, const std::vector<std::string>& from) {
  return from.empty() || ListExtensions::IsIntersects(tags, from);
}

bool TagUtils::PassFilter(const std::vector<std::string>& tags, const ConfTagsFilter& filter) {
  return filter.Passes(tags);
}

REGISTER_COMPONENT(PetActionPoint);

void PetActionPoint::Describe(Description<PetActionPoint>& d) {
  d.Field("type", &PetActionPoint::type);
  d.Field("links", &PetActionPoint::links);
  d.Field("animTriggers", &PetActionPoint::animTriggers);
  d.Field("tags", &PetActionPoint::tags);
  d.Shorthand("type");
}

void PetActionPoint::OnEnable() {
  // The return leaves before the error below, which is for a point enabled while no room is shown.
  if (const auto room = LocationView::Current()) return room->pet_action_points->AddPlacement(this);
  Log::Error("Unable register cat placemnt because target collection not found");
}

void PetActionPoint::OnDisable() {
  // With no room shown there is no list to leave, and that is no error here.
  if (const auto room = LocationView::Current()) room->pet_action_points->RemovePlacement(this);
}

Ref<PetActionPoint> PetActionPoint::GetRandomLink() const {
  return links.empty() ? nullptr : links[Random::Int(0, std::ssize(links))];
}

bool PetActionPoint::HasTag(std::string_view tag) const { return tag.empty() || Contains(tags, tag); }

}  // namespace mochi
