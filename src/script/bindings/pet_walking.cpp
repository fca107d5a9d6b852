// Walking the pet, and the part of the room in which it walks.

#include "app/engine.h"
#include "app/g.h"
#include "core/scene/components.h"
#include "economy/photo_studio/photo_studio_screen.h"
#include "engine/render/camera.h"
#include "home/camera/in_room_camera.h"
#include "home/rooms/location.h"
#include "home/rooms/location_manager.h"
#include "home/screen/in_room_screen.h"
#include "pet/walking/box.h"
#include "pet/walking/walker.h"
#include "script/bindings/binder.h"
#include "script/bindings/topics.h"
#include "script/runtime/agents/ai.h"
#include "ui/screens/screen_manager.h"

namespace mochi::bindings {
namespace {

// Gives null after logging instead of throwing. WalkPetTo and SetPetSpeedTemp test for that, so
// for them a missing agent or walker means a log entry and no action.
Ref<Walker> FindWalker(const GameObject& agent) {
  if (!agent) {
    Log::Error("Agent is null");
    return nullptr;
  }
  Ref<Walker> walker = agent->GetComponent<Walker>();
  if (!walker) Log::Error("Can't find walker in object " + agent->name());
  return walker;
}

// The walk goes on when the wait is cut short.
Outcome WalkAndWait(Vec3 pos, Vec3 look, bool mandatory, GameObject agent) {
  const Ref<Walker> walker = EnsureComponent<Walker>(agent);
  // MoveTo runs once, while the lambda is being built, so the walk has begun before the first
  // poll. The id it returns ties the wait to this very move and not to whichever move the walker
  // has been given since.
  return Watch(walker,
               [move_id = walker->MoveTo(pos, look, mandatory)](Walker& w) { return w.IsReachedGoal(move_id); });
}

// Starts the walk at once, then asks two things in each poll. The state comes first, so a state
// other than NORMAL gives FAILURE even in the tick in which the goal is reached. Without the flag
// the link is empty and the poll depends on the walk alone. FAILURE ends the wait; nothing here
// stops the walker.
Outcome WaitPetWalksTo(Vec3 pos, bool interrupt_on_non_idle_state, GameObject agent) {
  const Link<Ai> ai = interrupt_on_non_idle_state ? EnsureComponent<Ai>(agent) : nullptr;
  return Poll([ai, walk = WalkAndWait(pos, Walker::NO_DIRECTION, false, agent).poll] {
    return ai && ai->state() != EnumScriptState::NORMAL ? BHS::FAILURE : walk();
  });
}

// A missing agent or walker fails without a message. Otherwise the walk is aborted first, and the
// wait lasts until the walker has no path left.
Outcome WaitPetWalkAbort(GameObject agent) {
  const Ref<Walker> walker = agent ? agent->GetComponent<Walker>() : nullptr;
  if (!walker) return BHS::FAILURE;
  walker->Abort();
  return Watch(walker, [](Walker& w) { return w.HasEmptyPath(); });
}

Outcome SetPetSpeedTemp(float speed, float out_speed, GameObject agent) {
  const Ref<Walker> walker = FindWalker(agent);
  if (!walker) return {};
  // The override takes effect here, when the lambda is built. The lambda owns it from then on, and
  // running the undo step releases it.
  return Undo([overriden = walker->OverrideSpeed(speed, out_speed)]() mutable { overriden.Release(); });
}

// Turns the pet by a walk to the place where it already stands, with a look direction towards the
// camera. For a pet at (2, 0, 1) and a camera at (2, 3, -5) that direction is (0, 3, -6): neither
// levelled nor normalized here.
Outcome RotatePetLookAtCamera(GameObject agent) {
  const Ref<InRoomScreen> screen = InRoomScreen::Current();
  if (!screen) return Failure("Script_RotatePetLookAtCamera: not in room");
  const Vec3 camera = screen->GetMainCamera()->engine_camera()->owner().position();
  return WalkAndWait(agent->position(), camera - agent->position(), /*mandatory=*/true, agent);
}

Outcome RotatePetLookAtPhotoStudioCamera(GameObject agent) {
  const auto screen = G::engine->screen_manager->Get<PhotoStudioScreen>(EnumGameScreen::PHOTO_STUDIO);
  // Being on the wrong screen throws here, whereas RotatePetLookAtCamera reports a failed outcome.
  if (!screen) throw Exception("Script_RotatePetLookAtPhotoStudioCamera :not in photo studio");
  const Vec3 camera = screen->main_camera->owner().position();
  return WalkAndWait(agent->position(), camera - agent->position(), /*mandatory=*/true, agent);
}

// Mixes two sources: x from the room camera, y and z from the NPC layer. With the camera at x =
// 4.2 and the layer at (0, -1, 3) the result is (4.2, -1, 3). Without a location or layer it logs
// and returns kZero.
Vec3 GetPetCameraCenterRoomPosition() {
  const Ref<Location> location = G::engine->location_manager->GetCurrent();
  const GameObject layer = location ? location->GetNpcLayer() : nullptr;
  if (!layer) {
    Log::Errorf("GetPetScreenCenterRoomPosition: {0}", location ? "no npc layer in location" : "null current location");
    return kZero;
  }
  return {InRoomScreen::Current()->GetMainCamera()->owner().position().x, layer->position().y, layer->position().z};
}

// Asked anew on each call, so that scripts get the area of the location they are in now. There has
// to be a current location.
Ref<Box> WalkingArea() { return G::engine->location_manager->GetCurrent()->GetWalkingArea(); }

}  // namespace

void BindPetWalking(Binder& b) {
  b.Function("WalkPetTo", {"pos", {"mandatory", false}, Arg::Agent()}, [](Vec3 pos, bool mandatory, GameObject agent) {
    if (const Ref<Walker> walker = FindWalker(agent)) walker->MoveTo(pos, Walker::NO_DIRECTION, mandatory);
  });
  b.Function("WaitPetWalksTo", {"pos", {"interrupt_on_non_idle_state", false}, Arg::Agent()}, WaitPetWalksTo);
  // WalkAndWait is bound as it is, so the names listed here have to keep the order of its
  // parameters.
  b.Function("WaitPetWalksAndLooksTo", {"pos", "look", {"mandatory", false}, Arg::Agent()}, WalkAndWait);
  b.Function("WaitEnsureWalkPetTo", {"pos", Arg::Agent()},
             [](Vec3 pos, GameObject agent) { return WalkAndWait(pos, Walker::NO_DIRECTION, true, agent); });
  b.Function("RotatePetLookAtCamera", {Arg::Agent()}, RotatePetLookAtCamera);
  b.Function("RotatePetLookAtPhotoStudioCamera", {Arg::Agent()}, RotatePetLookAtPhotoStudioCamera);
  b.Function("StopPetWalk", {Arg::Agent()}, [](GameObject agent) { EnsureComponent<Walker>(agent)->Stop(); });
  b.Function("WaitPetWalkAbort", {Arg::Agent()}, WaitPetWalkAbort);
  // Takes the absolute speed, so a negative one counts as movement too: -0.5 keeps the wait going,
  // -0.005 ends it. A pet that is already standing still ends it on the first poll.
  b.Function("WaitForPetStops", {Arg::Agent()}, [](GameObject agent) {
    return Watch(EnsureComponent<Walker>(agent), [](Walker& w) { return std::abs(w.move_speed()) < 0.01f; });
  });
  b.Function("SetPetSpeedTemp", {"speed", "out_speed", Arg::Agent()}, SetPetSpeedTemp);

  b.Function("ClampPositionToWalkingArea", {"pos"}, [](Vec3 pos) { return WalkingArea()->Clamp(pos); });
  b.Function("GetWalkingAreaRandomPoint", {}, [] { return WalkingArea()->GetNextHardPoint(); });
  b.Function("GetWalkingAreaOutsideCameraRandomPoint", {}, [] {
    return WalkingArea()->GetRandomPointOutsideCamera(*InRoomScreen::Current()->GetMainCamera()->engine_camera());
  });
  b.Function("GetPetCameraCenterRoomPosition", {}, GetPetCameraCenterRoomPosition);
}

}  // namespace mochi::bindings
