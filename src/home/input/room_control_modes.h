// What a tap in the room means. Each mode object serves for one activation.
#pragma once

#include <optional>

#include "app/control_mode.h"
#include "core/semaphore.h"
#include "ui/input/gestures.h"

namespace mochi {

class FollowTransformCameraState;
class Pet;

// The usual mode: everything reacts, and the camera follows the pet when the player leaves it alone.
class LookAroundHomeControlMode : public IGameControlMode {
 public:
  static constexpr float IDLE_TIMEOUT = 10;

  void Activate() override;
  void Update() override;
  void Deactivate() override;

  void OnClickPet(const Ref<SceneObject>& clicked) override;
  void OnClickFurniture(const Ref<StuffView>& furniture) override;
  void OnClickThought(const Ref<Thought>& thought) override;
  void OnClickCoveredDecor() override;
  void OnClickFloor(Vec3 world_position, bool mandatory) override;

 private:
  void OnIdleTimeoutStart();
  void OnIdleTimeoutEnd();

  std::optional<UserInputIdleBehaviourLogic> user_input_idle_;
  Ref<FollowTransformCameraState> idle_camera_;
};

// Behind the pet's windows: no HUD and no thoughts, and only the pet reacts.
class CloseUpPetControlMode : public NoReactionControlMode {
 public:
  explicit CloseUpPetControlMode(Ref<Pet> pet, Callback<> on_click = nullptr) : pet_(std::move(pet)) {
    on_click_pet.Subscribe(std::move(on_click));
  }

  void Activate() override;
  void Deactivate() override;
  void OnClickPet(const Ref<SceneObject>& clicked) override { on_click_pet.Fire(); }

  Event<> on_click_pet;

 private:
  Ref<Pet> pet_;
  SemaphoreCapture in_room_hud_invisibility_;
  Ref<Thought> thought_;
};

using OnClickStuff = Callback<const Ref<StuffView>&>;

class DecorStoreGameControlMode : public NoReactionControlMode {
 public:
  explicit DecorStoreGameControlMode(OnClickStuff on_click) : on_click_furniture_(std::move(on_click)) {}

  void OnClickFurniture(const Ref<StuffView>& furniture) override { on_click_furniture_(furniture); }

 private:
  OnClickStuff on_click_furniture_;
};

// Design mode.
class DragFurnitureControlMode : public NoReactionControlMode {
 public:
  explicit DragFurnitureControlMode(OnClickStuff on_click) : on_click_stuff_(std::move(on_click)) {}

  void Deactivate() override { on_click_stuff_ = nullptr; }
  void OnClickFurniture(const Ref<StuffView>& furniture) override { on_click_stuff_(furniture); }

 private:
  OnClickStuff on_click_stuff_;
};

class OnlyStartNpcM3ControlMode : public NoReactionControlMode {
 public:
  void OnClickThought(const Ref<Thought>& thought) override;
};

}  // namespace mochi
