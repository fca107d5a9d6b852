/*
 * The window gathers the cards of its pages, opens on the page that matters, and turns taps into a
 * trip to a room or a tooltip. SetCurrentHome and Flip both change `current_home_index_` and end
 * in UpdateCurrentHome, which shows that page and tells the cards of it. While a newly opened room
 * is being presented, `is_new_room_unlock_` holds the window on its page.
 */
#include "home/selection/select_room_window.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "config/homes.h"
#include "config/store/extensible_configs.h"
#include "core/scene/hierarchy.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"
#include "home/hud/in_room_hud.h"
#include "home/rooms/room_level.h"
#include "home/selection/room_cards.h"
#include "ui/text/l.h"
#include "ui/widgets/safe_area.h"
#include "ui/window_layer.h"

namespace mochi {

REGISTER_WINDOW(SelectRoomWindow, "windows/select_room/select_room_window");

void SelectRoomWindow::Describe(Description<SelectRoomWindow>& d) {
  d.Extends<Window>();
  d.Field("hand_pointer", &SelectRoomWindow::hand_pointer_).Required();
  d.Field("left_button", &SelectRoomWindow::left_button_).Required();
  d.Field("right_button", &SelectRoomWindow::right_button_).Required();
  d.Field("back_button", &SelectRoomWindow::back_button_).Required();
  d.Field("close_btn_text", &SelectRoomWindow::close_btn_text_).Required();
}

// The order matters: SetCurrentHome searches `homes_` and hides the tooltip, so the pages and
// `lock_tooltip_` must be found before it runs.
void SelectRoomWindow::OnInitialize() {
  SetupHomeViews();
  SetupButtons();
  G::windows->GetSafeArea()->ApplyBackgroundTransform(GetChild<RectTransform>("Homes"));
  GetChild("Homes")->SetActive(false);
  lock_tooltip_ = GetChild<RoomLockTooltip>("lock_tooltip");

  const auto& all_rooms = G::game->rooms();
  const auto just_opened = std::ranges::find_if(all_rooms, [](const auto& room) { return room->new_unlock; });
  // A card clears `new_unlock` when it plays its opening, so the window keeps its own answer,
  // which Flip still asks later.
  is_new_room_unlock_ = just_opened != all_rooms.end();
  SetCurrentHome((is_new_room_unlock_ ? *just_opened : G::game->selected_room())->proto->home);
  if (is_new_room_unlock_) HideArrowButtons();
}

// Pages are named from 1 and stored from 0: Home1 is `homes_[0]`. Cards are added page by page, so
// `rooms_` begins with the first page's cards, on which SetIntroduceSceneMode relies.
void SelectRoomWindow::SetupHomeViews() {
  for (int i = 0; i < MAX_HOMES; ++i) {
    homes_[i] = GetChild<HomeView>(Format("Homes/Home{0}", i + 1));
    for (const Ref<UIRoomView>& card : GetChildren<UIRoomView>(homes_[i]->object())) {
      card->SetHint(hand_pointer_);
      card->on_clicked = {this, &SelectRoomWindow::OnRoomClickHandler};
      on_home_change_.Subscribe(card, &UIRoomView::OnHomeChange);
      rooms_.push_back(card);
    }
  }
}

void SelectRoomWindow::SetupButtons() {
  close_btn_text_->set_text(L::T("Back"));
  left_button_->on_click.Subscribe(this, [this] { Flip(-1); });
  right_button_->on_click.Subscribe(this, [this] { Flip(1); });
  back_button_->on_click.Subscribe(this, &Window::Close);
}

void SelectRoomWindow::OnShow() {
  GetChild("Homes")->SetActive(true);
  // One hold on the HUD is enough; a second OnShow without an OnHide between them takes no other.
  if (!in_room_hud_invisibility_.is_held()) in_room_hud_invisibility_ = InRoomHUD::Hide();
}

// The pages stay until the window has faded with them.
void SelectRoomWindow::OnHide() { in_room_hud_invisibility_.Dispose(); }

// A home that no page has falls back to the first page.
int SelectRoomWindow::GetHomeIndex(std::string_view proto_strid) const {
  const auto found = std::ranges::find_if(homes_, [&](const auto& home) { return home->proto_strid == proto_strid; });
  return found == homes_.end() ? 0 : static_cast<int>(found - homes_.begin());
}

void SelectRoomWindow::SetCurrentHome(std::string_view home_str_id) {
  current_home_index_ = GetHomeIndex(home_str_id);
  UpdateCurrentHome();
}

void SelectRoomWindow::Flip(int pages) {
  if (is_new_room_unlock_) return;
  // Adding MAX_HOMES keeps the sum from going negative: from page 0, a flip by -1 gives (0 - 1 +
  // 2) % 2 = 1.
  current_home_index_ = (current_home_index_ + pages + MAX_HOMES) % MAX_HOMES;
  UpdateCurrentHome();
}

void SelectRoomWindow::UpdateCurrentHome() {
  HomeView& front = *homes_[current_home_index_];
  for (const Link<HomeView>& home : homes_) home->owner().SetActive(home == &front);
  on_home_change_.Fire(front.proto_strid);
  // A page without a home has no config to look up, so the title stays as it was.
  if (!front.proto_strid.empty()) SetChildText("Title/tf", GetCurrentHomeProto()->caption());
  lock_tooltip_->Hide();
}

ConfRef<ProtoHome> SelectRoomWindow::GetCurrentHomeProto() const {
  return Engine::conf().Get<ProtoHome>(homes_[current_home_index_]->proto_strid);
}

// Goes by IsOpened and not by `fake_lock`, so an open room that merely looks locked can still be
// entered.
void SelectRoomWindow::OnRoomClickHandler(UIRoomView& room_view) {
  if (!room_view.IsOpened()) return lock_tooltip_->Show(room_view);
  G::game->GoToRoom(room_view.proto()->id);
}

void SelectRoomWindow::HideArrowButtons() {
  left_button_->owner().SetActive(false);
  right_button_->owner().SetActive(false);
}

void SelectRoomWindow::HideAllButtons() {
  HideArrowButtons();
  back_button_->owner().SetActive(false);
}

Ref<UIRoomView> SelectRoomWindow::GetRoomView(uint32_t proto_id) const {
  for (const Link<UIRoomView>& card : rooms_) {
    // A card without a room has no proto and is passed over.
    if (card->proto() && card->proto()->id == proto_id) return card;
  }
  return nullptr;
}

Ref<UIRoomView> SelectRoomWindow::GetRoomView(std::string_view proto_room_strid) const {
  for (const Link<UIRoomView>& card : rooms_) {
    if (card->proto_str == proto_room_strid) return card;
  }
  return nullptr;
}

Ref<Button> SelectRoomWindow::GetRoomWithProto(std::string_view room_strid) const {
  const Ref<UIRoomView> card = GetRoomView(room_strid);
  Error::Verify(card.is_set(), "Unknown room strid :: {0}", room_strid);
  return card->GetComponent<Button>();
}

// The room must have a card here, as the result of the search is used directly.
void SelectRoomWindow::ShowRoomHint(uint32_t room_proto_id) { GetRoomView(room_proto_id)->ShowHint(hand_pointer_); }

// Works on the buttons alone, and nothing in this window enables them again.
void SelectRoomWindow::DisableAllRoomsExcept(std::string_view room_strid) {
  for (const Link<UIRoomView>& card : rooms_) {
    if (card->proto_str != room_strid) card->GetComponent<Button>()->set_enabled(false);
  }
}

// A tap on the page runs the first card's own OnClicked, and so ends in OnRoomClickHandler like a
// tap on the card. The flag by itself redraws nothing: the card looks locked from its next
// UpdateRoomView.
void SelectRoomWindow::SetIntroduceSceneMode() {
  const Link<UIRoomView> first = rooms_.at(0);
  homes_.front()->on_home_view_click.Subscribe(first, &UIRoomView::OnClicked);
  first->fake_lock = true;
}

}  // namespace mochi
