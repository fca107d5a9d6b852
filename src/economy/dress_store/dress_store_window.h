// Where the cat tries clothes on. What it wears and the player does not hold is the basket: pay, or it comes off again.
#pragma once

#include "app/control_mode.h"
#include "core/scene/animation_transition.h"
#include "economy/dress_store/dress_list.h"
#include "script/runtime/agents/scripted_ai.h"
#include "ui/window.h"

namespace mochi {

class CheckoutButtonView;
class Pet;
class PetCloseUpInRoomCameraState;

class DressStoreWindow : public ParameterlessWindow {
 public:
  static void Describe(Description<DressStoreWindow>& d);

  // Raised when the list has scrolled to the highlighted dress.
  [[clang::no_destroy]] static inline Event<> on_item_highlight;

  // Call it before the window's first frame.
  void HightlightDressOnStart(uint32_t dress_id);
  // Buys the whole basket, or nothing.
  void Checkout();

  void DisableCloseFeature();
  void EnableCloseButton();
  Ref<Button> GetCloseButton() const { return close_btn_; }
  Ref<Button> GetBuyButton() const { return checkout_btn_; }
  Ref<CheckoutButtonView> GetButtonView() const { return checkout_btn_view_; }
  Ref<RectTransform> GetButtonContainer() const { return btn_container_; }

  bool NeedShowBackground() const override { return false; }

 private:
  void OnInitialize() override;
  void OnStart() override;
  void OnShow() override;
  void OnHide() override;

  void SelectSection(const dress_store::Section& section);
  void ToggleDress(uint32_t dress_id);
  void RebuildBasket();
  void OnPaid();
  Routine ScrollToHighlight();

  Link<RectTransform> container_;
  AnimationTransition highlight_movement_;
  Link<Button> close_btn_;
  Link<Button> checkout_btn_;
  Link<CheckoutButtonView> checkout_btn_view_;
  Link<dress_store::DressList> dress_list_;
  Link<RectTransform> btn_container_;

  Ref<Pet> pet_;
  std::vector<uint32_t> basket_;
  dress_store::Section selected_section_;
  uint32_t selected_dress_id_ = 0;
  ConfRef<ProtoClothesStore> proto_clothes_store_;
  std::vector<dress_store::Section> viewed_sections_;
  AiScriptCapture pet_behaviour_;
  ControlModeHold control_mode_;
  Ref<PetCloseUpInRoomCameraState> camera_state_;
};

}  // namespace mochi
