/*
 * Joins a room's saved cover states with the cover objects in view. States are read from the
 * shared collection by the room's id, while objects are held here as links that
 * SetCoveredDecorObjects fills once the covers have their states. Both ways of uncovering place
 * the new decor first and then pass the cover a callback, OnUncoveringStart, which takes the cover
 * out of both places.
 */
#include "home/covers/location_covered_decors.h"

#include "app/engine.h"
#include "app/g.h"
#include "config/homes.h"
#include "core/event_manager.h"
#include "home/camera/camera_states.h"
#include "home/covers/covered_decor.h"
#include "home/decor/location_stuff_container.h"
#include "home/decor/stuff_collection.h"
#include "home/decor/stuff_controller.h"
#include "home/decor/stuff_view.h"
#include "home/screen/in_room_screen.h"
#include "home/screen/location_view.h"

namespace mochi {

CoveredDecorStates LocationCoveredDecors::GetCoveredDecorStates() const {
  return data_collection_->GetDataList(proto_->id);
}

void LocationCoveredDecors::Add(const Ref<CoveredDecorState>& state) {
  // A mismatch is only logged: the state is still added, with the location_id it came with.
  if (state->location_id != proto_->id) {
    Log::Errorf("Unexpected location_id {0} when current #{1}", state->location_id, proto_->id);
  }
  data_collection_->Add(state);
}

void LocationCoveredDecors::ResetState() {
  // The list is returned by value, so removing from the collection does not disturb this loop.
  for (const Ref<CoveredDecorState>& state : GetCoveredDecorStates()) data_collection_->Remove(state);
}

void LocationCoveredDecors::SetCoveredDecorObjects(const std::vector<Ref<CoveredDecor>>& objects) {
  view_collection_.clear();
  for (const Ref<CoveredDecor>& cover : objects) {
    if (cover->is_initialized()) view_collection_.push_back(cover);
  }
}

Ref<CoveredDecor> LocationCoveredDecors::GetCoveredDecor(std::string_view decor_name) const {
  for (const Link<CoveredDecor>& cover : view_collection_) {
    // A link may be unset by now, so it is tested before its object's name is read.
    if (cover && cover->owner().name() == decor_name) return cover;
  }
  return nullptr;
}

Ref<CoveredDecor> LocationCoveredDecors::GetCurrentCoveredDecor() const {
  return view_collection_.empty() ? nullptr : view_collection_.front().get();
}

void LocationCoveredDecors::PeekCurrentUncoveringProcedure() const {
  const Ref<CoveredDecor> cover = GetCurrentCoveredDecor();
  if (!cover) return;
  InRoomScreen::Current()->GetMainCamera()->PushState(
      New<FocusOnPointCameraInRoomCameraState>(cover->owner().position(), /*lerp=*/0.1f, /*fov=*/35));
}

// The name is taken by value because the coroutine may still run after the caller's string has
// gone.
Routine LocationCoveredDecors::UncoverDecorById(std::string decor_id) {
  if (const Ref<CoveredDecor> cover = GetCoveredDecor(decor_id)) {
    co_await cover->UncoverRoutine(LoadTargetDecor(*cover), {this, &LocationCoveredDecors::OnUncoveringStart});
  }
}

void LocationCoveredDecors::UncoverAll() {
  // Loops over a copy, since OnUncoveringStart erases from view_collection_ and would invalidate
  // the iterators.
  for (const Ref<CoveredDecor> cover : std::vector(view_collection_)) {
    if (cover) cover->UncoverTo(LoadTargetDecor(*cover), {this, &LocationCoveredDecors::OnUncoveringStart});
  }
}

Ref<StuffView> LocationCoveredDecors::LoadTargetDecor(const CoveredDecor& decor) const {
  const SceneObject& cover = decor.owner();
  // The new decor takes over the cover's place and its turn about the vertical. It is accepted at
  // once, because StuffCollection::Save leaves out decor that is not.
  const Ref<Stuff> stuff = G::engine->stuff->CreateNew(decor.proto()->decor, decor.proto()->quest_id, cover.position(),
                                                       cover.euler().y, proto_->id, /*accepted=*/true);
  const Ref<StuffView> view = LocationView::Current()->stuff()->PlaceStuff(stuff);
  view->controller->Persist();
  return view;
}

void LocationCoveredDecors::OnUncoveringStart(CoveredDecor& decor) {
  data_collection_->Remove(decor.state());
  std::erase(view_collection_, &decor);
  // Fired last, so that listeners already find the cover gone from the states and from the view
  // list.
  G::engine->event_manager->FireEvent(EnumEventType::UNCOVER_DECOR);
}

}  // namespace mochi
