// The room's camera, the pointer, and the input mode.

#include "app/control_mode.h"
#include "app/g.h"
#include "app/game.h"
#include "engine/input/input.h"
#include "home/camera/camera_states.h"
#include "home/input/room_control_modes.h"
#include "home/screen/in_room_screen.h"
#include "script/bindings/binder.h"
#include "script/bindings/topics.h"
#include "ui/input/mouse.h"

namespace mochi::bindings {

namespace {

using CameraMode = Ref<InRoomBaseCameraFiniteState>;

// The camera is given back when the block ends. Fails away from home.
Outcome TakeCamera(const Ref<InRoomCameraFiniteState>& state) {
  const Ref<InRoomScreen> screen = InRoomScreen::Current();
  if (!screen) return BHS::FAILURE;
  screen->GetMainCamera()->PushState(state);
  // Ends this one state through the state itself instead of removing whatever is on top, so it
  // doesn't matter what was pushed after it.
  return Undo([state] { state->Done(); });
}

// Adds a wait to the outcome of TakeCamera and keeps its undo step, so the camera is given back
// both after a full move and after one cut short. If the camera was not taken, no poll is set: a
// state that was never pushed would have nothing to finish it.
Outcome TakeCameraAndWait(const Ref<InRoomCameraFiniteState>& state) {
  Outcome outcome = TakeCamera(state);
  if (outcome.status == BHS::SUCCESS) outcome.poll = [state] { return DoneIf(state->is_done()); };
  return outcome;
}

// Gives the script the state as well as the outcome, and doesn't wait. The script can call Done on
// it early; otherwise the undo step does so when the block ends.
OutcomeWith<CameraMode> FollowGameObjectByCameraTemp(GameObject go, float lerp, float fov) {
  if (!go) {
    Log::Error("Unexpected null GameObject");
    return {};
  }
  const CameraMode state = New<FollowTransformCameraState>(go, fov);
  return {state, TakeCamera(state)};
}

void BindCamera(Binder& b) {
  b.Class("ManualCameraMode");
  b.Method("Done", {}, [](CameraMode self) {
    if (!self) return Log::Error("Unexpected null self in TQL_ManualCameraMode::Method_Done");
    self->Done();
  });

  b.Function("MoveCameraToPointTemp", {"vec", "sec", "fov"}, [](Vec3 vec, float sec, float fov) {
    return TakeCameraAndWait(New<MoveCameraToPointInRoomCameraState>(vec, sec, fov));
  });
  b.Function("FocusCameraOnPointTemp", {"vec", {"lerp", 0.1f}, {"fov", 35.0f}}, [](Vec3 vec, float lerp, float fov) {
    return TakeCameraAndWait(New<FocusOnPointCameraInRoomCameraState>(vec, lerp, fov));
  });
  b.Function("FollowGameObjectByCameraTemp", {Arg::Agent("go"), {"lerp", 0.1f}, {"fov", 35.0f}},
             FollowGameObjectByCameraTemp);
  b.Function("PlayInRoomCameraAnimationTemp", {"controller", "animation"},
             [](std::string controller, std::string name) {
               return TakeCameraAndWait(New<PlayAnimationCameraState>(controller, name));
             });
  // Away from home there is simply no value, with no message.
  b.Function("GetMainCamera", {}, []() -> std::optional<GameObject> {
    if (const Ref<InRoomScreen> screen = InRoomScreen::Current()) return screen->GetMainCamera()->object();
    return std::nullopt;
  });
}

Outcome WaitForClick() {
  return Poll([touch_down = false]() mutable {
    const bool is_touched = !Input::touches().empty();
    // Must run in every poll, before the result is worked out, because it stores this poll's state
    // for the next one. With 1, 1 and 0 touches in three polls, was_touched is false, true, true,
    // and the third poll sees the release. Lifting one of two fingers doesn't count, as the list
    // is not yet empty.
    const bool was_touched = std::exchange(touch_down, is_touched);
    return DoneIf(Input::WentUp() || (was_touched && !is_touched));
  });
}

// True only at the start of a press, not while it is held. Of several touches just the first in
// the list is looked at.
bool IsScreenTouched() {
  return Input::WentDown() || (!Input::touches().empty() && Input::touches().front().phase == TouchPhase::Began);
}

Outcome WaitMouseButtonDown(int32_t button) {
  // Checked before the cast, so that a number from a script can't become a button that doesn't
  // exist. For 7, say, the poll never reports done, and the wait lasts until something else ends
  // it.
  const bool exists = button >= 0 && button <= static_cast<int32_t>(MouseButton::Middle);
  return Poll([=] { return DoneIf(exists && Input::WentDown(static_cast<MouseButton>(button))); });
}

void BindInput(Binder& b) {
  b.Function("WaitForClick", {}, WaitForClick);
  b.Function("WaitMouseButtonDown", {{"button", 0}}, WaitMouseButtonDown);
  b.Function("IsMouseOverTag", {"tag"}, [](std::string tag) { return Mouse::IsOverTag(tag); });
  b.Function("IsScreenTouched", {}, IsScreenTouched);
  b.Function("GetMouseRoomPosition", {}, Mouse::roomPosition);
  // The control modes have no undo step, unlike the camera functions ending in Temp. A mode set
  // here outlasts the block, so the script has to set the next one itself.
  b.Function("SetNoReactionControlMode", {}, [] { G::game->SetControlMode(New<NoReactionControlMode>()); });
  b.Function("SetOnlyStartNpcM3ControlMode", {}, [] { G::game->SetControlMode(New<OnlyStartNpcM3ControlMode>()); });
  b.Function("SetLookAroundControlMode", {}, [] { G::game->SetControlMode(New<LookAroundHomeControlMode>()); });
}

}  // namespace

void BindRoom(Binder& b) {
  BindCamera(b);
  BindInput(b);
}

}  // namespace mochi::bindings
