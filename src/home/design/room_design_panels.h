// The two control panels of design mode: back, buy or sell, and turning. They pass presses on as events, and ask each
// frame which buttons may be pressed.
#pragma once

#include <functional>

#include "ui/view.h"

namespace engine {
class AnimationClip;
class Label;
}  // namespace engine

namespace mochi {

struct ConfPrice;

// Unset counts as false.
using Predicate = std::function<bool()>;

class RoomDesignBuyPanel : public View {
 public:
  static void Describe(Description<RoomDesignBuyPanel>& d);

  void UpdatePrice(const ConfPrice& price);
  void ShakeButtonBuy();
  Routine AnimateAcceptButton();

  Event<> OnRotateLeft;
  Event<> OnRotateRight;
  Event<> OnBuy;
  Event<> OnBack;
  Predicate CanBuy;
  Predicate CanRotate;

  Link<Button> btn_back;
  Link<Button> btn_buy;
  Link<Button> btn_turn_left;
  Link<Button> btn_turn_right;
  Link<Label> price_field;
  Link<Label> disabled_price_field;
  Link<SceneObject> gold_icon;
  Link<SceneObject> diamond_icon;
  Ref<AnimationClip> shake_animation;

 private:
  void OnStart() override;
  void OnStep() override;
};

class RoomDesignPlacePanel : public View {
 public:
  static void Describe(Description<RoomDesignPlacePanel>& d);

  Event<> OnRotateLeft;
  Event<> OnRotateRight;
  Event<> OnSale;
  Event<> OnBack;
  Predicate CanSale;
  Predicate CanRotate;

  Link<Button> btn_back;
  Link<Button> btn_sell;
  Link<Button> btn_turn_left;
  Link<Button> btn_turn_right;

 private:
  void OnStart() override;
  void OnStep() override;
};

}  // namespace mochi
