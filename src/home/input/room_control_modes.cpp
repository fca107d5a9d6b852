#include "home/input/room_control_modes.h"

#include "app/engine.h"
#include "app/g.h"
#include "home/camera/camera_states.h"
#include "home/covers/location_covered_decors.h"
#include "home/decor/stuff_view.h"
#include "home/rooms/location.h"
#include "home/rooms/location_manager.h"
#include "home/screen/current_pet.h"
#include "home/screen/in_room_screen.h"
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
  if (user_input_idle_) user_input_idle_->Update(Mouse::IsDown() || G::windows->HasAnyVisible(), Time::delta());
}

void LookAroundHomeControlMode::Deactivate() {
  OnIdleTimeoutEnd();
  user_input_idle_.reset();
}

void LookAroundHomeControlMode::OnIdleTimeoutStart() {
  OnIdleTimeoutEnd();
  const Ref<InRoomScreen> screen = InRoomScreen::Current();
  if (const Ref<SceneObject> pet = screen ? CurrentPetObject() : nullptr) {
    idle_camera_ = screen->GetMainCamera()->PushState(New<FollowTransformCameraState>(pet, kIdleFov));
  }
}

void LookAroundHomeControlMode::OnIdleTimeoutEnd() {
  if (const auto following = std::exchange(idle_camera_, nullptr)) following->Done();
}

void LookAroundHomeControlMode::OnClickPet(const Ref<SceneObject>& clicked) {}

void LookAroundHomeControlMode::OnClickFurniture(const Ref<StuffView>& furniture) {
  if (const auto own_logic = furniture->raw_view->GetComponent<IDecorCustomClickLogic>()) return own_logic->OnClick();
}

void LookAroundHomeControlMode::OnClickThought(const Ref<Thought>& thought) {}

void LookAroundHomeControlMode::OnClickCoveredDecor() {
  G::engine->location_manager->GetCurrent()->covered_decors->PeekCurrentUncoveringProcedure();
}

void LookAroundHomeControlMode::OnClickFloor(Vec3 world_position, bool mandatory) {}

}  // namespace mochi
