// The face of a buy button: a price in coins, in diamonds or in both. With no price the button cannot be pressed.
#pragma once

#include "ui/view.h"

namespace engine {
class BoxCollider;
class Graphic;
}  // namespace engine

namespace mochi {

struct ConfPrice;

class CheckoutButtonView : public View {
 public:
  static void Describe(Description<CheckoutButtonView>& d);

  // Both do nothing while its object is inactive.
  void UpdatePrice(uint32_t coins, uint32_t diamonds);
  // Shows nothing of any other currency, nor before `on_awake`.
  void UpdatePrice(const ConfPrice& price);
  bool is_button_active() const { return is_button_active_; }

  Event<> on_awake;

 private:
  void OnCreate() override;

  Link<BoxCollider> collider_;
  Link<RectTransform> rect_transform_;
  Link<SceneObject> diamonds_tf_;
  Link<SceneObject> money_tf_;
  Link<SceneObject> diamonds_label_;
  Link<SceneObject> money_label_;
  Link<Graphic> button_image_;
  uint32_t gold_id_ = 0;
  uint32_t diamonds_id_ = 0;
  bool is_button_active_ = false;
};

}  // namespace mochi
