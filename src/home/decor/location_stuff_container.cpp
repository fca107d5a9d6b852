/*
 * Fills a room with its covers and decor when it is shown, and answers questions about the decor
 * on view. SetLocation settles the covers first and then places the saved decor. Views are made in
 * GetOrCreateStuffView alone, which enters each in a list and in a map by decor. Nothing is taken
 * out of either, so code that walks them has to allow for views whose scene object is gone.
 * Searches by config or quest walk the list and give the earliest match.
 */
#include "home/decor/location_stuff_container.h"

#include "app/engine.h"
#include "app/g.h"
#include "config/homes.h"
#include "core/scene/hierarchy.h"
#include "home/action_points/location_pet_action_points.h"
#include "home/covers/covered_decor.h"
#include "home/covers/covered_decor_collection.h"
#include "home/covers/location_covered_decors.h"
#include "home/decor/placement_layer.h"
#include "home/decor/stuff_collection.h"
#include "home/decor/stuff_collision_helper.h"
#include "home/decor/stuff_view.h"
#include "home/rooms/location.h"
#include "home/screen/location_view.h"

namespace mochi {

// The order matters: location_ is read by the cover steps, and SetCoveredDecorObjects keeps only
// covers that are initialized, so it has to follow them.
void LocationStuffContainer::SetLocation(const Ref<Location>& location) {
  location_ = location;
  const Covers covers = CollectCovers();
  location->IsFirstEnterAfterOpen() ? CreateCoverStates(covers) : RestoreCoverStates(covers);
  location->covered_decors->SetCoveredDecorObjects(covers);
  const std::vector<Ref<Stuff>> placed = G::engine->stuff->GetStuffInLocation(location->proto()->id);
  // With 320 saved pieces, the first 300 in the collection's order get a view and the other 20 are
  // only counted in the log.
  const size_t shown = std::min(placed.size(), kMostShownDecor);
  for (size_t i = 0; i < shown; ++i) PlaceStuff(placed[i]);
  if (shown < placed.size()) {
    Log::Errorf("The room {0} holds {1} decor, and shows the first {2}: the rest is kept but not shown",
                location->proto()->strid, placed.size(), shown);
  }
}

LocationStuffContainer::Covers LocationStuffContainer::CollectCovers() const {
  Covers covers;
  // Only covers under a placement layer are found, and those inactive in the scene are passed
  // over, so they neither get a state nor are destroyed.
  for (const Ref<PlacementLayer>& layer : GetChildren<PlacementLayer>(object())) {
    for (const Ref<CoveredDecor>& cover : GetChildren<CoveredDecor>(layer->object())) {
      if (cover->owner().active_in_scene()) covers.push_back(cover);
    }
  }
  return covers;
}

void LocationStuffContainer::CreateCoverStates(const Covers& covers) {
  for (const Ref<CoveredDecor>& cover : covers)
    location_->covered_decors->Add(cover->CreateState(location_->proto()->id));
  // Outside the loop, so that a room without covers is marked as well.
  location_->MarkAsVisited();
}

void LocationStuffContainer::RestoreCoverStates(const Covers& covers) {
  for (const Ref<CoveredDecorState>& state : location_->covered_decors->GetCoveredDecorStates()) {
    // States and objects are matched by config id, and the first cover with that id takes the
    // state. A state without a cover is logged and stays in the saved collection.
    const auto cover = std::ranges::find(covers, state->proto->id, [](const auto& each) { return each->proto()->id; });
    if (cover != covers.end()) {
      (*cover)->SetState(state);
    } else {
      Log::Error("Unable find view for covered decor " + state->proto->strid);
    }
  }
  // A cover that no saved state claimed must not hide furniture again. It is still in the caller's
  // vector after this, which is why SetCoveredDecorObjects filters by is_initialized.
  for (const Ref<CoveredDecor>& cover : covers) {
    if (cover->is_initialized()) continue;
    cover->owner().SetActive(false);
    cover->owner().Destroy();
  }
}

Ref<StuffView> LocationStuffContainer::GetOrCreateStuffView(const Ref<Stuff>& stuff) {
  if (Ref<StuffView> view = GetStuffView(stuff)) return view;
  const Ref<StuffView> view = stuff_views_.emplace_back(StuffView::Create(stuff));
  // The view holds its decor and is never dropped, so the address used as the key cannot pass to
  // another piece.
  view_of_.emplace(stuff.get(), view);
  AddChild(view->scene_object);
  return view;
}

Ref<StuffView> LocationStuffContainer::PlaceStuff(const Ref<Stuff>& stuff) {
  const Ref<StuffView> view = GetOrCreateStuffView(stuff);
  // The view may be an earlier one that was hidden since, so it is switched on each time.
  view->scene_object->SetActive(true);
  return view;
}

void LocationStuffContainer::MoveClearOfOtherDecor(const Ref<StuffView>& view) const {
  const Ref<StuffCollisionHelper> detector = view->collision_helper;
  const Ref<SceneObject> decor = view->scene_object;
  const Ref<PlacementLayer> surface = PlacementLayer::GetClosestTo(decor, view->proto()->layer);
  if (!detector || !surface) return;
  std::vector<Bounds> taken;
  for (const Ref<StuffView>& other : stuff_views_) {
    // Views of removed or hidden decor remain in the list and must not block a place.
    if (other == view || !other->collision_helper || !other->scene_object || !other->scene_object->active_in_scene())
      continue;
    if (detector->MayNotOverlap(other->collision_helper->owner()))
      taken.push_back(StuffView::GetColliderBounds(other->scene_object));
  }
  // Measured once; the trial places below are shifted copies of these bounds, so the decor itself
  // moves only when a free one is found.
  const Bounds bounds = StuffView::GetColliderBounds(decor);
  const auto is_free = [&](float shift) {
    const Bounds moved{bounds.center + kRight * shift, bounds.extents};
    return std::ranges::none_of(taken, [&](const Bounds& other) { return moved.Intersects(other); });
  };
  // Steps of half the decor's width outwards, nearer first, as far as the surface reaches.
  const float x = decor->position().x;
  // The lower limit keeps the loop below advancing when the collider has no width.
  const float step = std::max(bounds.extents.x, 0.05f);
  // The shifts that keep the whole decor on the surface. For a surface from -3 to 3 and a decor of
  // half width 0.5 at x = 1, they run from -3.5 to 1.5.
  const float lowest = surface->left_bound().x + bounds.extents.x - x;
  const float highest = surface->right_bound().x - bounds.extents.x - x;
  // In that example reach grows by 0.5 up to 5, trying 0, 0.5, -0.5, 1, -1 and so on; 2 is skipped
  // as too far right while -2 is still tried. Of two places as near, the right one wins. When the
  // decor is wider than the surface, highest is below lowest and the loop does not run.
  for (float reach = 0; reach <= highest - lowest; reach += step) {
    for (const float shift : {reach, -reach}) {
      if (shift < lowest || shift > highest || !is_free(shift)) continue;
      decor->set_position(decor->position() + kRight * shift);
      return;
    }
  }
}

// The scene object is fetched before the decor leaves the collection. Delete also marks the game
// for saving, and it runs even when there is no object left to hide.
void LocationStuffContainer::RemoveStuff(const Ref<Stuff>& stuff) {
  const Ref<SceneObject> shown = GetOrCreateStuffView(stuff)->scene_object;
  G::engine->stuff->Delete(stuff);
  if (!shown) return;
  shown->SetActive(false);
  shown->Destroy();
}

Ref<StuffView> LocationStuffContainer::FindView(const auto& matches) const {
  const auto found = std::ranges::find_if(stuff_views_, [&](const auto& view) { return matches(*view->stuff); });
  return found == stuff_views_.end() ? nullptr : *found;
}

Ref<StuffView> LocationStuffContainer::GetStuffView(const Ref<Stuff>& stuff) const {
  const auto found = view_of_.find(stuff.get());
  return found == view_of_.end() ? nullptr : found->second;
}

Ref<StuffView> LocationStuffContainer::FindStuffByProtoId(uint32_t proto_id) const {
  return FindView([&](const Stuff& shown) { return shown.proto_id() == proto_id; });
}

Ref<StuffView> LocationStuffContainer::FindStuffByQuestId(std::string_view decor) const {
  return FindView([&](const Stuff& shown) { return shown.quest_id == decor; });
}

// Works on a copy, so the container's own list stays whole. SetLocation must have run, since the
// room's id is read from location_.
LocationStuffContainer::Views LocationStuffContainer::GetAllStuffInCurrentLocation() const {
  Views views = stuff_views_;
  std::erase_if(views, [this](const auto& view) { return view->stuff->location_id != location_->proto()->id; });
  return views;
}

bool LocationStuffContainer::HasSomeStuff() const {
  return std::ranges::any_of(stuff_views_,
                             [this](const auto& view) { return view->stuff->location_id == location_->proto()->id; });
}

LocationStuffContainer::Views LocationStuffContainer::GetAllOwnableStuffInCurrentLocation() const {
  const Ref<LocationPetActionPoints> points = LocationView::Current()->pet_action_points;
  Views views = GetAllStuffInCurrentLocation();
  // Drops the views for which no empty floor point to jump from is found, so the answer changes as
  // points are taken and freed.
  std::erase_if(views, [&](const Ref<StuffView>& view) {
    return !points->GetEmptyActionPointFor(view->stuff, PetActionPoint::Type::FLOOR_FOR_JUMP);
  });
  return views;
}

}  // namespace mochi
