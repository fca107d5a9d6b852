// Short celebrations over the room. They have no buttons, hide the HUD, and close at a tap or after a moment.
#pragma once

#include "core/semaphore.h"
#include "engine/input/pointer_event.h"
#include "ui/window.h"

namespace mochi {

class RewardItemView;
class SplashCloser;
struct ConfCountable;

class SplashNotice : public Window {
 public:
  int ZOrder() const override { return -1000; }
  bool CanBeClosedByBackground() const override { return false; }
  std::string_view WindowOpenSfx() const override { return "cozy_star"; }
  std::string_view WindowCloseSfx() const override { return ""; }

 protected:
  void OnInitialize() override;
  void OnShow() override { HideHud(); }
  void OnHide() override { hud_capture_.Dispose(); }
  void OnStep() override;
  // Whether a tap anywhere closes it now.
  virtual bool TakesTap() const { return IsWindowStay(); }
  void HideHud();

  Link<SplashCloser> closer_;

 private:
  SemaphoreCapture hud_capture_;
};

// Closes at a click on the window itself, rather than at a tap anywhere.
class ClickedSplashNotice : public SplashNotice, public IPointerClickHandler {
  bool TakesTap() const override { return false; }
  void OnPointerClick(const PointerEvent& event) override;
};

class NewStarWindow : public ClickedSplashNotice {};

// Leads on to the choice of rooms.
class NewRoomWindow : public ClickedSplashNotice {
 public:
  static constexpr float WAIT_FOR_BUTTON_ANIMATION = 2.5f;

  bool NeedShowBackground() const override { return false; }
  std::string_view WindowOpenSfx() const override { return "room_unlock"; }

 private:
  void OnShow() override;
  void OnHide() override;
  static Routine AfterHideRoutine();
};

class ShopUnlockedWindow : public SplashNotice {
 public:
  bool NeedShowBackground() const override { return false; }

 private:
  void OnCreate() override;
  void OnShow() override;
  void OnHide() override;
};

class DressShopUnlockedWindow : public ShopUnlockedWindow {};

class QuestRewardWindow : public SplashNotice {
 public:
  static void Describe(Description<QuestRewardWindow>& d);

  // As many as it has slots for.
  void Show(const std::vector<ConfCountable>& rewards);

 private:
  void OnInitialize() override;
  void OnShow() override {}

  std::vector<Link<RewardItemView>> reward_items_;
};

class NowAvailableWindow : public SplashNotice {
 public:
  // Ids of stocks, of which the first three show.
  void Show(const std::vector<uint32_t>& unlocks);
  void Show(uint32_t unlock) { Show(std::vector{unlock}); }

  int ZOrder() const override { return 0; }
  bool CanBeClosedByBackground() const override { return Window::CanBeClosedByBackground(); }
  std::string_view WindowOpenSfx() const override { return "unlock_item"; }
  std::string_view WindowCloseSfx() const override { return Window::WindowCloseSfx(); }

 private:
  bool TakesTap() const override { return true; }
};

// Its children are the slots, and those that get no item are destroyed.
class UnlockListView : public View {
 public:
  void SetItems(const std::vector<uint32_t>& items);
};

class UnlockItemView : public View {
 public:
  uint32_t proto_id = 0;

 private:
  void OnStart() override;
};

}  // namespace mochi
