// The screen on which the player picks a kitten and its sex, and adopts it for a room.
#pragma once

#include "data/saved/pet_rows.h"
#include "ui/screens/screen_manager.h"

namespace engine {
class Label;
}

namespace mochi {

class CheckoutButtonView;
class LockableButton;
class PetsView;
class SelectSwipeDetector;
enum class SelectSwipeDirection;

class SelectPetScreen : public ScreenView {
 public:
  static void Describe(Description<SelectPetScreen>& d);

  void SetPetRoom(uint32_t room_id) { pet_room_id_ = room_id; }

  Event<> OnPetSelected;  // At most once. The screen stays until the listener moves on.

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFixedStep() override;

  void OnSwipe(SelectSwipeDirection direction);
  void OnPetChanged();
  void ChangeSex(EnumSex sex);
  void UpdateSexIcons();
  void UpdateConfirmButtons();
  void ShowPrice();

  void Confirm();
  void Adopt(bool is_premium);

  Link<SceneObject> list_transform_;
  Link<Button> btn_sex_male_;
  Link<Button> btn_sex_female_;
  Link<Button> btn_save_;
  Link<Button> btn_checkout_;
  Link<CheckoutButtonView> checkout_button_view_;
  Link<Label> title_;
  Link<LockableButton> btn_prev_;
  Link<LockableButton> btn_next_;
  Link<SelectSwipeDetector> swipe_detector_;
  Link<SceneObject> active_male_icon_;
  Link<SceneObject> active_female_icon_;
  Link<SceneObject> inactive_male_icon_;
  Link<SceneObject> inactive_female_icon_;
  Link<SceneObject> resources_;

  Ref<PetsView> pets_view_;
  uint32_t pet_room_id_ = 0;
  bool has_adopted_ = false;
};

}  // namespace mochi
