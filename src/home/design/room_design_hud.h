// Design mode: moves, turns, buys or sells one decor of the room. It lives in the decor placement window, and ends
// with one outcome, reported through OnClose.
#pragma once

#include "config/conf_ref.h"
#include "home/camera/in_room_camera.h"
#include "ui/view.h"

namespace engine {
class Collider;
}

namespace mochi {

class RoomDesignBuyPanel;
class RoomDesignCameraState;
class RoomDesignMovingDecor;
class RoomDesignPlacePanel;
class StuffView;
struct ConfDecorPlacementSettings;

NAMED_ENUM(EnumPlacementState, NONE = 0, ACCEPT, REJECT, REVERT);

class RoomDesignHud : public View {
 public:
  static void Describe(Description<RoomDesignHud>& d);

  // `new_upgrade`: the decor was just taken from the store, and is not paid for yet.
  void Show(const Ref<StuffView>& target, bool new_upgrade);

  bool Accept();
  void Exit();
  void RotateLeft() { Rotate(+1); }
  void RotateRight() { Rotate(-1); }
  bool CanBuy() const;
  bool CanRotate() const;
  bool CanSale() const;
  void OnFurnitureClick(const Ref<StuffView>& clicked);

  Ref<RoomDesignMovingDecor> moving_decor() const { return moving; }
  bool is_new() const;

  // Of the last new decor whose buy was accepted.
  [[clang::no_destroy]] static inline Link<StuffView> last_placed_new_decor;

  Event<EnumPlacementState> OnClose;
  EnumPlacementState state = EnumPlacementState::NONE;
  Ref<RoomDesignMovingDecor> moving;
  InRoomCameraAutoDone room_camera;
  Link<RoomDesignPlacePanel> panel_place;
  Link<RoomDesignBuyPanel> panel_buy;
  std::string collision_shader = "Tinted";
  Color collision_color{1, 0, 0, 0.6f};
  float rotation_velocity = 90;
  float rotation_min = -30;
  float rotation_max = 30;

 private:
  static ConfRef<ConfDecorPlacementSettings> conf();

  void OnCreate() override;
  void OnStep() override;

  void SetUpDecor(const Ref<StuffView>& target, bool new_upgrade);
  void OnPickUp();
  void OnLetGo();
  void FocusOnDecor();
  void AcceptChanges();
  void RejectChanges();
  void RevertLastMove();
  void OnClickAccept() { Accept(); }
  void OnClickReject() { SellOut(); }
  void SellOut();
  void OnAcceptSellOut();
  void Hide();
  void Rotate(float sign);
  void SetPetColliders(bool on);

  Ref<StuffView> target() const;

  Ref<RoomDesignCameraState> carry_camera_;
  std::vector<Link<Collider>> switched_off_;
  bool paid_ = false;
};

}  // namespace mochi
