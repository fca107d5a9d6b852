/*
 * Gives each HUD button its click action, mostly opening a window through the shared window layer.
 * The two notification buttons also show a badge with the number of new shop items, which the base
 * class polls in each step from the count its subclass supplies.
 */
#include "home/hud/hud_buttons.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "economy/decor_store/decor_store_window.h"
#include "economy/dress_store/dress_store_window.h"
#include "economy/shop/shop.h"
#include "engine/ui/text/label.h"
#include "home/selection/select_room_window.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"
#include "ui/windows/settings_window.h"
#include "ui/windows/support_windows.h"

namespace mochi {

REGISTER_COMPONENT(DressButton);
REGISTER_COMPONENT(DecorButton);
REGISTER_COMPONENT(HomeButton);
REGISTER_COMPONENT(PhotoStudioButton);
REGISTER_COMPONENT(SettingsButton);
REGISTER_COMPONENT(SocialButton);
REGISTER_COMPONENT(ReportButton);
REGISTER_COMPONENT(MochiButton);
REGISTER_COMPONENT(DressNotificationButton);
REGISTER_COMPONENT(ShopNotificationButton);

void DressButton::OnClick() { G::windows->ShowWindow<DressStoreWindow>(); }

void DecorButton::OnClick() { G::windows->ShowWindow<DecorStoreWindow>(); }

void HomeButton::OnClick() { G::windows->ShowWindow<SelectRoomWindow>(); }

void PhotoStudioButton::OnClick() {
  // Sent before the game is told to leave for the studio.
  Analytics::SendGuiEvent("photo_studio", "click");
  G::game->GoToPhotoStudio();
}

// The window is fetched without being shown, because ShowFromRoom does the showing.
void SettingsButton::OnClick() { G::windows->GetOrCreateWindow<SettingsWindow>()->ShowFromRoom(); }

void SocialButton::OnClick() { G::windows->ShowWindow<CommunityWindow>(); }

void ReportButton::OnCreate() {
  // The base class sets itself up first, as this override replaces its OnCreate.
  HudButton::OnCreate();
  // The label is optional, so its text is set only if the child exists.
  if (TryToGetChildRecursive("Text")) SetChildText("Text", L::T("Get support"));
}

void ReportButton::OnClick() { G::windows->ShowWindow<ReportWindow>(); }

void MochiButton::Describe(Description<MochiButton>& d) {
  d.Field("notification", &MochiButton::notification_).Required();
}

void MochiButton::OnClick() {
  // A click does nothing while the dress store is visible.
  if (G::windows->IsWindowVisible<DressStoreWindow>()) return;
  Analytics::SendGuiEvent("cat_button", "click");
  Log::Error("There is no PetWindow to show");
  show_ = false;
}

void NotificationButton::Describe(Description<NotificationButton>& d) {
  d.Field("notification", &NotificationButton::notification_).Required();
  d.Field("notification_text", &NotificationButton::notification_text_).Required();
}

void NotificationButton::OnStep() {
  const int32_t count = notifications_count();
  notification_->SetActive(count > 0);
  // At zero the badge is hidden and shown_count_ is left alone, because the exchange is not
  // reached. Going from 3 to 0 and back to 3 therefore needs no new text, while 3 to 4 rewrites
  // it.
  if (count > 0 && std::exchange(shown_count_, count) != count) notification_text_->set_text(std::to_string(count));
}

// Counts new clothes; the shop button below counts new decor from the same novelties.
int32_t DressNotificationButton::notifications_count() const { return G::engine->shop->novelties->Clothes().Count(); }

int32_t ShopNotificationButton::notifications_count() const { return G::engine->shop->novelties->Decors().Count(); }

}  // namespace mochi
