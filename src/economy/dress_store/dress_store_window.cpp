/*
 * Runs a fitting session on the current pet. OnShow backs up the outfit and takes hold of the
 * camera, the controls and the pet's behaviour; OnHide gives them back. A tapped card reaches
 * ToggleDress, which changes the pet directly, and the basket is then worked out afresh from what
 * the pet wears. Checkout sends that basket off as one purchase, and OnPaid makes the bought
 * outfit the new backup. Whether the basket is empty at closing decides if the outfit stays or is
 * rolled back.
 */
#include "economy/dress_store/dress_store_window.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/stocks/stock_util.h"
#include "config/game_settings.h"
#include "config/pets.h"
#include "config/store/extensible_configs.h"
#include "config/wardrobe.h"
#include "core/event_manager.h"
#include "economy/dress_store/dress_item.h"
#include "economy/purchases/checkout_button_view.h"
#include "economy/purchases/purchases.h"
#include "economy/shop/shop.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "home/camera/camera_states.h"
#include "home/input/room_control_modes.h"
#include "home/screen/current_pet.h"
#include "home/screen/in_room_screen.h"
#include "m3/core/settings/config.h"
#include "pet/model/pet.h"
#include "pet/view/pet_view.h"

namespace mochi {
namespace {

// The distance from one grid row to the next. ScrollToHighlight relies on this and on kColumns, so
// both have to match the layout of the list.
constexpr float kCellHeight = 242;
constexpr int kColumns = 2;
// Puts the cat beside the list.
constexpr Vec3 kCameraOffset{1.2f, 0, 0};
// Wide and high enough for the tallest hat.
constexpr float kCameraFov = 17;
constexpr float kCameraHeight = 1.5f;

ConfPrice PriceOf(uint32_t dress_id) { return Engine::conf().Get<ProtoUpgrade>(dress_id)->price; }

}  // namespace

REGISTER_WINDOW(DressStoreWindow, "windows/dress_window/dress_window");

void DressStoreWindow::Describe(Description<DressStoreWindow>& d) {
  using Self = DressStoreWindow;
  d.Extends<Window>();
  d.Field("container", &Self::container_).Required();
  d.Field("highlight_movement", &Self::highlight_movement_);
  d.Field("close_btn", &Self::close_btn_).Required();
  d.Field("checkout_btn", &Self::checkout_btn_).Required();
  d.Field("checkout_btn_view", &Self::checkout_btn_view_).Required();
  d.Field("dress_list", &Self::dress_list_).Required();
  d.Field("btn_container", &Self::btn_container_).Required();
  d.Method("Checkout", &Self::Checkout);
}

void DressStoreWindow::OnInitialize() {
  proto_clothes_store_ = Engine::conf().Get<ProtoClothesStore>("@game/clothes");
  // The event is static and outlives the window, so cards subscribed by an earlier one are dropped
  // before new ones join.
  on_item_highlight.Clear();
  dress_list_->select_dress_action.Subscribe(this, &DressStoreWindow::ToggleDress);
  dress_list_->select_section_action.Subscribe(this, &DressStoreWindow::SelectSection);
  dress_list_->UpdateMode();
}

void DressStoreWindow::OnStart() {
  const auto sections = proto_clothes_store_.Parts(proto_clothes_store_->sections);
  if (sections.empty()) return;
  // A highlighted dress's section wins over the section last visited, and the first section is the
  // last resort.
  const dress_store::Section wanted = selected_section_ ? selected_section_ : G::engine->shop->last_clothes_section;
  SelectSection(wanted ? wanted : sections.front());
  if (selected_section_) StartRoutine(ScrollToHighlight());
}

void DressStoreWindow::OnShow() {
  pet_ = CurrentPet();
  pet_->BackupDress();
  basket_.clear();
  checkout_btn_view_->Disable();
  control_mode_ = G::game->HoldControlMode(New<CloseUpPetControlMode>(pet_));
  camera_state_ = New<PetCloseUpInRoomCameraState>();
  camera_state_->offset = kCameraOffset;
  camera_state_->fov = kCameraFov;
  camera_state_->y = kCameraHeight;
  InRoomScreen::Current()->GetMainCamera()->PushState(camera_state_);
  pet_behaviour_ = pet_->GetView()->Ai()->Run(pet_->proto()->dress_store_script, "dress store behaviour");
}

void DressStoreWindow::OnHide() {
  if (const auto close_up = std::exchange(camera_state_, nullptr)) close_up->Done();
  // An empty basket means that the player holds everything worn, so swaps among held clothes stay.
  // Otherwise the whole outfit goes back: if held dress 1 was swapped for held 2 and unpaid 3 was
  // added, 1 returns and both others go. The restore has to come before the backup is cleared, and
  // before PersistDress, or unpaid clothes would be saved.
  if (!basket_.empty()) pet_->RestoreDressFromBackup();
  pet_->ClearBackupDress();
  pet_->PersistDress();
  checkout_btn_view_->Disable();
  pet_behaviour_.Dispose();
  control_mode_.Dispose();
  // Novelty is cleared only at closing, so untapped cards keep their mark while the player
  // browses. The exchange empties the list for the next showing.
  for (const dress_store::Section& section : std::exchange(viewed_sections_, {})) {
    for (const uint32_t id : section->list) G::engine->shop->novelties->Clothes().Remove(id);
  }
}

void DressStoreWindow::SelectSection(const dress_store::Section& section) {
  dress_list_->SetSection(section);
  if (std::ranges::count(viewed_sections_, section) == 0) viewed_sections_.push_back(section);
}

void DressStoreWindow::ToggleDress(uint32_t dress_id) {
  if (pet_->IsWearing(dress_id)) {
    pet_->TakeOff(dress_id);
  } else {
    pet_->PutOn(dress_id);
  }
  // The basket is read back from the pet, not edited by this one id, so it stays right if the
  // change affects other clothes too.
  RebuildBasket();
}

void DressStoreWindow::RebuildBasket() {
  basket_ = pet_->GetDressList();
  std::erase_if(basket_, StockUtil::HaveAny);
  uint32_t coins = 0;
  uint32_t diamonds = 0;
  for (const uint32_t id : basket_) {
    coins += ConfigExtensions::GetPrice(PriceOf(id), G::engine->settings->money);
    diamonds += ConfigExtensions::GetPrice(PriceOf(id), G::engine->settings->diamonds);
  }
  checkout_btn_view_->owner().SetActive(coins > 0 || diamonds > 0);
  checkout_btn_view_->UpdatePrice(coins, diamonds);
}

void DressStoreWindow::Checkout() {
  ListPurchase purchase;
  purchase.on_success = {this, &DressStoreWindow::OnPaid};
  // Each dress adds one price and one item: a basket of 7 and 9 gives two entries in pay and two
  // in get. The basket itself is left alone until OnPaid.
  for (const uint32_t id : basket_) {
    purchase.pay.push_back(PriceOf(id));
    purchase.get.push_back({.proto_id = id, .amount = 1});
  }
  G::engine->purchases->Add(purchase, EnumPurchaseCategory::Dress);
}

void DressStoreWindow::OnPaid() {
  G::engine->event_manager->FireEvent(EnumEventType::BUY_DRESS);
  // Whatever is tried on from here on is undone to the outfit just bought.
  pet_->BackupDress();
  pet_->PersistDress();
  // Dresses now held drop out of the basket, so closing the window no longer rolls them back.
  RebuildBasket();
}

void DressStoreWindow::DisableCloseFeature() { close_btn_->owner().SetActive(false); }

void DressStoreWindow::EnableCloseButton() { close_btn_->owner().SetActive(true); }

// Needs the config that OnInitialize loads, and has to come before OnStart, which reads the
// result. For a dress in no section, selected_section_ stays null, and the store opens as usual
// without scrolling.
void DressStoreWindow::HightlightDressOnStart(uint32_t dress_id) {
  selected_dress_id_ = dress_id;
  const auto& sections = proto_clothes_store_->sections;
  const auto found = std::ranges::find_if(
      sections, [&](const auto& section) { return std::ranges::count(section.list, dress_id) > 0; });
  selected_section_ = found == sections.end() ? nullptr : proto_clothes_store_.Part(*found);
}

Routine DressStoreWindow::ScrollToHighlight() {
  const auto cards = container_->owner().GetComponentsInChildren<DressItem>();
  const auto found =
      std::ranges::find_if(cards, [&](const auto& card) { return card->proto_id() == selected_dress_id_; });
  if (found == cards.end()) co_return;
  // Subscribed before the first wait, so that a tap on the card meanwhile can still unsubscribe
  // it.
  on_item_highlight.Subscribe(*found, &DressItem::ShakeItem);
  co_await NextFrame();  // The list has no height before it is laid out.
  // Whole-number division gives the row: the card at index 5 is in row 2, which starts at 484.
  const auto row = static_cast<float>((found - cards.begin()) / kColumns);
  // The furthest the list can scroll, or 0 when it is shorter than its view. With a list of 1000
  // in a view of 700 the limit is 300, so a row at 484 scrolls only to 300.
  const float end_of_list = std::max(container_->size().y - container_->parent_rect().size().y, 0.0f);
  const Vec2 from = container_->anchored_position();
  const Vec2 to{0, std::min(row * kCellHeight, end_of_list)};
  // When the list is already in place there is no movement to wait for, but the card still shakes.
  if (from != to) co_await highlight_movement_.Play(Ref<RectTransform>(container_), from, to);
  on_item_highlight.Fire();
}

}  // namespace mochi
