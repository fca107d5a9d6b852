/*
 * Keeps the selection, the picture and the purchases of the studio in step. A click on an item
 * enters it in the selection and then applies it to the picture; removing a sticker takes its copy
 * out again. Checkout turns the unpaid basket into one purchase, and its success turns those
 * copies into used owned ones. The photo button takes the picture at once if the basket is empty,
 * and otherwise opens a window and tries again after buying.
 */
#include "economy/photo_studio/photo_studio_controller.h"

#include "analytics/analytics.h"
#include "analytics/share/share_manager.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "app/stocks/stocks.h"
#include "config/game_settings.h"
#include "config/store/extensible_configs.h"
#include "economy/photo_studio/photo_studio_windows.h"
#include "economy/purchases/purchases.h"
#include "home/camera/photo_camera.h"
#include "ui/sound/audio_assistant.h"
#include "ui/window_layer.h"

namespace mochi {

PhotoStudioController::PhotoStudioController(Ref<IPhotoStudioItemApplicator> applicator,
                                             const Ref<PhotoCamera>& photo_camera,
                                             Ref<StickersManager> stickers_manager)
    : applicator_(std::move(applicator)),
      proto_(Engine::conf().Get<ProtoPhotoStudio>("@game/photo_studio")),
      photo_camera_(photo_camera),
      stickers_manager_(std::move(stickers_manager)) {
  for (const ConfPhotoStudioSection& section : proto_->sections) {
    for (const uint32_t id : section.list)
      items_.push_back(New<PhotoStudioItem>(Engine::conf().Get<ProtoPhotoStudioItem>(id), G::engine->stocks));
  }
}

void PhotoStudioController::ClosePhotoStudio() { G::game->StartToGoHome(EnumSwitchScreenType::LOGO); }

uint32_t PhotoStudioController::GetTotalMoneyCost() const {
  // Counts the unpaid copies alone; owned ones on the picture cost nothing.
  return SelectedItemsExtensions::GetTotalCost(selected_, G::engine->settings->money);
}

uint32_t PhotoStudioController::GetTotalDiamondCost() const {
  return SelectedItemsExtensions::GetTotalCost(selected_, G::engine->settings->diamonds);
}

void PhotoStudioController::OnItemViewClick(const Ref<PhotoStudioItem>& item) {
  switch (item->proto->type) {
    case EnumPhotoStudioItem::BACKGROUND:
      // Does nothing when this background is already selected, so it is not charged twice.
      selected_.AddUnique(item);
      applicator_->ApplyBackground(item);
      break;
    case EnumPhotoStudioItem::STICKER:
    case EnumPhotoStudioItem::MASK: PlaceSticker(item); break;
    default:
      Error::Throw(Format("PhotoStudioController: unknown item type = {0}", static_cast<int>(item->proto->type)));
  }
  OnChangeSelected.Fire();
}

void PhotoStudioController::PlaceSticker(const Ref<PhotoStudioItem>& item) {
  // Each click adds another copy: it takes an unused owned one if there is one, and otherwise goes
  // into the basket.
  selected_.Add(item);
  const Ref<PhotoSticker> sticker = applicator_->ApplySticker(item);
  sticker->on_remove.Subscribe(this, &PhotoStudioController::StickerRemove);
  stickers_manager_->AddSticker(*sticker);
}

void PhotoStudioController::StickerRemove(PhotoSticker& sticker) {
  selected_.Remove(sticker.item);
  OnChangeSelected.Fire();
}

void PhotoStudioController::Checkout(Callback<> on_purchase_success) {
  ListPurchase purchase;
  // A sticker placed twice without an owned copy has two entries here, so it is paid for and
  // received twice.
  for (const Ref<PhotoStudioItem>& item : selected_.GetPurchasedItems()) {
    purchase.pay.push_back(item->proto->price);
    purchase.get.push_back({.proto_id = item->proto->id, .amount = 1});
  }
  const auto finish = [this, on_purchase_success] {
    // First, so that the caller's callback already finds an empty basket.
    OnPurchaseDone();
    on_purchase_success();
  };
  purchase.on_success = {this, finish};
  G::engine->purchases->Add(purchase, EnumPurchaseCategory::PhotoStudio);
}

void PhotoStudioController::OnPurchaseDone() {
  // Needs the bought copies in stock, as UseItem throws without an unused one. It reads the
  // basket, so Clear comes after it.
  selected_.UseSelectedItems();
  selected_.Clear();
  GameState::MarkNeedSave();
  OnSuccessPurchase.Fire();
}

void PhotoStudioController::ClickOnPhotoButton() {
  // Also the way out after a purchase, when this method is called again with an empty basket.
  if (selected_.GetPurchasedItems().empty()) return MakePhoto();
  const auto window = G::windows->GetOrCreateWindow<PhotoStudioNotBuyWindow>();
  window->Show(Ref(this));
  // The window outlives its showing, so a second press would otherwise take the photo twice.
  window->OnAfterBuy.Unsubscribe(this, &PhotoStudioController::ClickOnPhotoButton);
  window->OnAfterBuy.Subscribe(this, &PhotoStudioController::ClickOnPhotoButton);
}

void PhotoStudioController::MakePhoto() {
  stickers_manager_->HideRemoveButton();  // It lies on the picture, so the camera would see it.
  Analytics::Send("game.photos.photo_studio.take_screenshot");
  G::engine->share_manager->TakeScreenshotFromPhotoStudio(photo_camera_);
  AudioAssistant::TryShot("camera_shot");
}

}  // namespace mochi
