/*
 * Decides what clicks and idleness do in the room, depending on the control mode. The look-around
 * mode sends clicks to the pet, its thoughts, the furniture or the floor, and lets the camera
 * follow the pet after a time without input. The close-up mode hides the HUD, silences the pet's
 * thoughts and shows the pet's UI, and undoes this on leaving. Activate and Deactivate must come
 * in pairs, since they hold the camera state and the HUD capture between them.
 */
#include "home/input/room_control_modes.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/player_prefs.h"
#include "home/camera/camera_states.h"
#include "home/covers/location_covered_decors.h"
#include "home/decor/stuff_view.h"
#include "home/hud/in_room_hud.h"
#include "home/rooms/location.h"
#include "home/rooms/location_manager.h"
#include "home/screen/current_pet.h"
#include "home/screen/in_room_screen.h"
#include "pet/model/pet.h"
#include "pet/model/thoughts.h"
#include "pet/view/inner_views.h"
#include "pet/view/pet_view.h"
#include "pet/wishes/pet_interests.h"
#include "quests/tutorial/tutorial.h"
#include "ui/input/mouse.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

constexpr float kIdleFov = 30;

}  // namespace

void LookAroundHomeControlMode::Activate() {
  user_input_idle_.emplace(IDLE_TIMEOUT);
  user_input_idle_->OnIdleTimeoutStart.Subscribe(this, &LookAroundHomeControlMode::OnIdleTimeoutStart);
  user_input_idle_->OnIdleTimeoutEnd.Subscribe(this, &LookAroundHomeControlMode::OnIdleTimeoutEnd);
}

void LookAroundHomeControlMode::Update() {
  // An open window counts as input, so the camera does not wander off behind it.
  if (user_input_idle_) user_input_idle_->Update(Mouse::IsDown() || G::windows->HasAnyVisible(), Time::delta());
}

void LookAroundHomeControlMode::Deactivate() {
  // The camera state is ended by hand, as dropping the timer is not relied on to do it.
  OnIdleTimeoutEnd();
  user_input_idle_.reset();
}

void LookAroundHomeControlMode::OnIdleTimeoutStart() {
  // Ending an earlier state first keeps at most one follow state pushed by this mode.
  OnIdleTimeoutEnd();
  const Ref<InRoomScreen> screen = InRoomScreen::Current();
  if (const Ref<SceneObject> pet = screen ? CurrentPetObject() : nullptr) {
    idle_camera_ = screen->GetMainCamera()->PushState(New<FollowTransformCameraState>(pet, kIdleFov));
  }
}

void LookAroundHomeControlMode::OnIdleTimeoutEnd() {
  // The member is cleared before Done, so further calls do nothing.
  if (const auto following = std::exchange(idle_camera_, nullptr)) following->Done();
}

void LookAroundHomeControlMode::OnClickPet(const Ref<SceneObject>& clicked) {
  const Ref<PetViewBase> view = clicked->GetComponent<PetViewBase>();
  if (!view || !view->thoughts_view()) return;
  const Ref<Thought> thought = view->thoughts_view()->thoughts()->current();
  // The thought takes the click only if it handles pet clicks, is visible and the tutorial allows
  // it. In all other cases a caretaker's pet opens its window.
  if (thought->changed_pet_click() && view->thoughts_view()->is_visible() && !Tutorial::block_thoughts_on_click_pet) {
    thought->OnClick();
  } else if (view->IsCareTaker()) {
    OpenPetWindow();
  }
}

void LookAroundHomeControlMode::OnClickFurniture(const Ref<StuffView>& furniture) {
  // Decor with its own click logic takes the whole click, and the pet does not hear of it.
  if (const auto own_logic = furniture->raw_view->GetComponent<IDecorCustomClickLogic>()) return own_logic->OnClick();
  if (!CurrentPet()) return;
  CurrentPet()->GetView()->LookAtFurniture(furniture);
  CurrentPet()->interests()->AddStuffInterest(furniture);
}

void LookAroundHomeControlMode::OnClickThought(const Ref<Thought>& thought) { thought->OnClick(); }

void LookAroundHomeControlMode::OnClickCoveredDecor() {
  G::engine->location_manager->GetCurrent()->covered_decors->PeekCurrentUncoveringProcedure();
}

void LookAroundHomeControlMode::OnClickFloor(Vec3 world_position, bool mandatory) {
  if (CurrentPet()) CurrentPet()->interests()->AddFloorInterest(world_position, mandatory);
}

void CloseUpPetControlMode::Activate() {
  in_room_hud_invisibility_ = InRoomHUD::Hide();
  InRoomScreen::Current()->ShowPetUi(true);
  // The thought is remembered before Silence, so that Deactivate can hand it back.
  thought_ = pet_->thoughts->current();
  pet_->thoughts->Silence();
  const bool is_sparing = G::engine->performance_manager->performance_mode();
  pet_->GetView()->SetViewQuality(is_sparing ? EnumPetViewQuality::LOW : EnumPetViewQuality::HIGH);
}

void CloseUpPetControlMode::Deactivate() {
  // The remembered thought may no longer apply; then the pet gets null instead.
  pet_->thoughts->Think(thought_->CanThink() ? thought_ : nullptr);
  // The screen may already be gone on leaving. The view is then left alone, but the HUD capture
  // below is still disposed.
  if (const Ref<InRoomScreen> screen = InRoomScreen::Current()) {
    pet_->GetView()->SetViewQuality(EnumPetViewQuality::UNSPECIFIED);
    screen->ShowPetUi(false);
  }
  in_room_hud_invisibility_.Dispose();
}

void OnlyStartNpcM3ControlMode::OnClickThought(const Ref<Thought>& thought) { thought->OnClick(); }

}  // namespace mochi
