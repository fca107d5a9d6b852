/*
 * Puts up short notices over the room. SplashNotice finds or adds a SplashCloser on its own
 * object, and taps, clicks and the closer's timer all close through it. The HUD stays hidden for
 * as long as hud_capture_ holds its capture, which HideHud takes and the base OnHide lets go, so
 * an override of OnHide has to call the base one.
 */
#include "ui/windows/splash_notices.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/stocks/reward_item_view.h"
#include "app/stocks/stock_util.h"
#include "config/stocks.h"
#include "config/store/extensible_configs.h"
#include "engine/ui/graphics/image.h"
#include "home/hud/in_room_hud.h"
#include "home/input/room_control_modes.h"
#include "home/screen/current_pet.h"
#include "home/selection/select_room_window.h"
#include "pet/model/pet.h"
#include "pet/model/thoughts.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"
#include "ui/windows/splash_closer.h"

namespace mochi {
namespace {

constexpr float kRewardStaySeconds = 4;

void SilencePet() {
  if (const Ref<Pet> pet = CurrentPet()) pet->thoughts->Silence();
}

void AllowHudTouches(bool allow) {
  const Ref<InRoomHUD> hud = InRoomHUD::GetHUD();
  if (hud) allow ? hud->EnableTouchesOnButtons() : hud->DisableTouchesOnButtons();
}

}  // namespace

REGISTER_WINDOW(NewRoomWindow, "windows/bonus_star2/bonus_star2");
REGISTER_WINDOW(NewStarWindow, "windows/bonus_star/bonus_star");
REGISTER_WINDOW(ShopUnlockedWindow, "windows/shop_unlocked/shop/shop_unlocked");
REGISTER_WINDOW(DressShopUnlockedWindow, "windows/shop_unlocked/clothes_shop/clothes_shop_unlocked");
REGISTER_WINDOW(QuestRewardWindow, "windows/quest_reward/quest_reward_window");
REGISTER_WINDOW(NowAvailableWindow, "windows/now_available/now_available");
REGISTER_COMPONENT(UnlockListView);

// A closer already on the object is kept with its own stay_duration; a new one has the default of
// 2.3 seconds.
void SplashNotice::OnInitialize() { closer_ = owner().GetOrAddComponent<SplashCloser>(); }

void SplashNotice::OnStep() {
  // NowAvailableWindow takes a tap at any time it is visible, others only while IsWindowStay
  // holds, and ClickedSplashNotice refuses taps here and waits for OnPointerClick.
  if (IsVisible() && PlayerTapped() && TakesTap()) closer_->ManualClose();
}

// The new hold comes first, so that the HUD does not show in between.
void SplashNotice::HideHud() { std::exchange(hud_capture_, InRoomHUD::Hide()).Dispose(); }

void ClickedSplashNotice::OnPointerClick(const PointerEvent& event) { closer_->ManualClose(); }

void NewRoomWindow::OnShow() {
  SilencePet();
  G::game->SetControlMode(New<NoReactionControlMode>());
  AllowHudTouches(false);
  HideHud();
}

void NewRoomWindow::OnHide() {
  SplashNotice::OnHide();
  // Started on the engine and not on the window, as it has to run on after the window is gone. It
  // is static, so it needs no member of the window.
  G::engine->StartRoutine(AfterHideRoutine());
}

Routine NewRoomWindow::AfterHideRoutine() {
  co_await WaitSeconds(WAIT_FOR_BUTTON_ANIMATION);
  G::windows->CloseVisibleStack();
  // The control mode and the HUD's buttons, which OnShow took away, come back only after this
  // wait.
  co_await G::windows->ShowWithDelay<SelectRoomWindow>(0.2f);
  G::game->SetControlMode(New<LookAroundHomeControlMode>());
  AllowHudTouches(true);
}

void ShopUnlockedWindow::OnCreate() { G::windows->CloseVisibleStack(); }

void ShopUnlockedWindow::OnShow() {
  SilencePet();
  AllowHudTouches(false);
  HideHud();
}

void ShopUnlockedWindow::OnHide() {
  AllowHudTouches(true);
  SplashNotice::OnHide();
}

void QuestRewardWindow::Describe(Description<QuestRewardWindow>& d) {
  d.Extends<Window>();
  d.Field("reward_items", &QuestRewardWindow::reward_items_);
}

void QuestRewardWindow::OnInitialize() {
  SplashNotice::OnInitialize();
  // The base call sets closer_, so it must come first.
  closer_->SetDuration(kRewardStaySeconds);
}

void QuestRewardWindow::Show(const std::vector<ConfCountable>& rewards) {
  Window::Show();
  // Without rewards the window still opens, but its slots and text stay as they were and the HUD
  // is not hidden.
  if (rewards.empty()) return;
  // With three slots, one reward leaves two slots switched off, and five rewards show only the
  // first three.
  for (size_t i = 0; i < reward_items_.size(); ++i) {
    reward_items_[i]->owner().SetActive(i < rewards.size());
    if (i < rewards.size()) reward_items_[i]->SetReward(rewards[i].proto_id, rewards[i].amount);
  }
  const bool is_booster = rewards.size() == 1 && Engine::conf().Get<ProtoStock>(rewards[0].proto_id).As<ProtoBooster>();
  SetChildText("view/bonus_text_second", is_booster ? L::T("Get the boosters") : L::T("Get the prize"));
  // OnShow does nothing in this class, so the HUD is hidden here.
  HideHud();
}

void NowAvailableWindow::Show(const std::vector<uint32_t>& unlocks) {
  SetUnlocks("view/unlock_list", unlocks);
  Window::Show();
}

void UnlockListView::SetItems(const std::vector<uint32_t>& items) {
  // The index moves on only when a slot takes an item. Two items in three slots fill the first two
  // and destroy the third; items beyond the last slot are not shown.
  for (size_t i = 0; const Ref<SceneObject>& slot : owner().children()) {
    if (i < items.size()) {
      slot->GetOrAddComponent<UnlockItemView>()->proto_id = items[i++];
    } else {
      slot->Destroy();
    }
  }
}

// The icon is drawn once, so a proto_id set after this has run does not change it.
void UnlockItemView::OnStart() { StockUtil::DrawIcon(GetChild<Image>("item_obj/mask/icon"), proto_id); }

}  // namespace mochi
