/*
 * Lets the player browse the kittens on offer, choose a sex and confirm, for free or through a
 * purchase. The selection itself lives in a PetsView built in OnStart; the handlers here pass
 * input to it and redraw icons and buttons from what it reports. Both confirm buttons lead to
 * Confirm, which reaches Adopt directly or from the purchase's success callback. SetPetRoom has to
 * be called before that, because Adopt reports and saves whatever room id it finds.
 */
#include "pet/adoption/select_pet_screen.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "config/store/extensible_configs.h"
#include "economy/purchases/checkout_button_view.h"
#include "economy/purchases/purchases.h"
#include "engine/ui/text/label.h"
#include "pet/adoption/pets_view.h"
#include "pet/model/pet_manager.h"
#include "ui/input/gestures.h"
#include "ui/text/l.h"
#include "ui/widgets/buttons.h"

namespace mochi {
namespace {

std::string Flattened(std::string path) {
  std::ranges::replace(path, '/', '_');
  return path;
}

// Sends one event for the sex and one for the room under a prefix built from the breed, plus a
// further one when the kitten was bought. A room id that reads "@home/attic/left" ends up as
// "attic_left"; an id without that beginning keeps its full text.
void ReportAdoption(const ProtoPet& proto, EnumSex sex, uint32_t room_id, bool is_premium) {
  constexpr std::string_view kHomes = "@home/";
  std::string room = Engine::conf().StrID(room_id);
  if (room.starts_with(kHomes)) room.erase(0, kHomes.size());

  const std::string prefix = Format("game.pet.{0}.", Analytics::FormatEventString(Flattened(proto.breed)));
  Analytics::SendUnique(prefix + Analytics::FormatEventString(EnumName(sex)));
  Analytics::SendUnique(prefix + Flattened(room));
  if (is_premium) Analytics::SendUnique(prefix + "premium_cat_buy");
  Analytics::SendUnique("game.tutorial.introduce_scene_save_cat");
}

}  // namespace

REGISTER_COMPONENT(SelectPetScreen);

void SelectPetScreen::Describe(Description<SelectPetScreen>& d) {
  using Self = SelectPetScreen;
  d.Field("list_transform", &Self::list_transform_).Required();
  d.Field("btn_sex_male", &Self::btn_sex_male_).Required();
  d.Field("btn_sex_female", &Self::btn_sex_female_).Required();
  d.Field("btn_save", &Self::btn_save_).Required();
  d.Field("btn_checkout", &Self::btn_checkout_).Required();
  d.Field("checkout_button_view", &Self::checkout_button_view_).Required();
  d.Field("title", &Self::title_).Required();
  d.Field("btn_prev", &Self::btn_prev_).Required();
  d.Field("btn_next", &Self::btn_next_).Required();
  d.Field("swipe_detector", &Self::swipe_detector_).Required();
  d.Field("active_male_icon", &Self::active_male_icon_).Required();
  d.Field("active_female_icon", &Self::active_female_icon_).Required();
  d.Field("inactive_male_icon", &Self::inactive_male_icon_).Required();
  d.Field("inactive_female_icon", &Self::inactive_female_icon_).Required();
  d.Field("resources", &Self::resources_).Required();
}

void SelectPetScreen::OnCreate() {
  swipe_detector_->on_dispatch.Subscribe(this, &SelectPetScreen::OnSwipe);
  btn_save_->on_click.Subscribe(this, &SelectPetScreen::Confirm);
  btn_checkout_->on_click.Subscribe(this, &SelectPetScreen::Confirm);
  btn_sex_male_->on_click.Subscribe(this, [this] { ChangeSex(EnumSex::MALE); });
  btn_sex_female_->on_click.Subscribe(this, [this] { ChangeSex(EnumSex::FEMALE); });
  checkout_button_view_->on_awake.Subscribe(this, &SelectPetScreen::ShowPrice);
  title_->set_text(L::T("Choose the kitten you like most.\nHe will be your best friend!"));
}

// A cat needs a main camera from its first moment, and this screen's own is not on yet when the screen is created.
void SelectPetScreen::OnStart() {
  pets_view_ = New<PetsView>(*G::engine->pet_manager, list_transform_, btn_prev_, btn_next_);
  pets_view_->on_pet_changed.Subscribe(this, &SelectPetScreen::OnPetChanged);
  // OnEnable does nothing while pets_view_ is null, so listening has to be switched on here for
  // the first showing.
  pets_view_->SetListening(true);
  if (pets_view_->IsEmpty()) Log::Error("No kitten is left to adopt");

  resources_->SetActive(pets_view_->HasPremiumCat());
  // The icons and buttons are drawn by hand for the initial selection, without waiting for a
  // change.
  OnPetChanged();
}

void SelectPetScreen::OnEnable() {
  if (pets_view_) pets_view_->SetListening(true);
}

void SelectPetScreen::OnDisable() {
  if (pets_view_) pets_view_->SetListening(false);
}

void SelectPetScreen::OnFixedStep() { pets_view_->FixedUpdate(); }

void SelectPetScreen::OnSwipe(SelectSwipeDirection direction) {
  direction == SelectSwipeDirection::NEXT ? pets_view_->SelectNext() : pets_view_->SelectPrev();
}

void SelectPetScreen::OnPetChanged() {
  UpdateSexIcons();
  UpdateConfirmButtons();
}

void SelectPetScreen::ChangeSex(EnumSex sex) {
  pets_view_->ChangeCurrentPetSex(sex);
  UpdateSexIcons();
}

// Each sex has an active and an inactive icon, and exactly one of the two is on: for a female that
// is the active female and the inactive male.
void SelectPetScreen::UpdateSexIcons() {
  const bool is_female = pets_view_->GetCurrentPetSex() == EnumSex::FEMALE;
  active_female_icon_->SetActive(is_female);
  inactive_male_icon_->SetActive(is_female);
  inactive_female_icon_->SetActive(!is_female);
  active_male_icon_->SetActive(!is_female);
}

// Shows at most one confirm button: the save button for a price of 0, the checkout button for a
// price of 50, neither when no kitten is left. The empty case is tested first so that
// GetSelectedPet is not asked for a price then.
void SelectPetScreen::UpdateConfirmButtons() {
  const bool has_kitten = !pets_view_->IsEmpty();
  const bool has_price = has_kitten && pets_view_->GetSelectedPet().price.amount != 0;
  btn_save_->owner().SetActive(has_kitten && !has_price);
  checkout_button_view_->owner().SetActive(has_price);
  if (has_price) ShowPrice();
}

void SelectPetScreen::ShowPrice() { checkout_button_view_->UpdatePrice(pets_view_->GetSelectedPet().price); }

void SelectPetScreen::Confirm() {
  if (has_adopted_) return;
  const ConfPrice price = pets_view_->GetSelectedPet().price;
  if (price.amount == 0) return Adopt(/*is_premium=*/false);

  SingleItemPurchase purchase;
  purchase.currency_id = price.proto_id;
  purchase.price = price.amount;
  purchase.on_success = {this, [this] { Adopt(/*is_premium=*/true); }};
  G::engine->purchases->Add(purchase, EnumPurchaseCategory::PremiumPet);
}

void SelectPetScreen::Adopt(bool is_premium) {
  // Set before anything else, so that a later click is turned away at the top of Confirm.
  has_adopted_ = true;
  const auto proto = Engine::conf().Get<ProtoPet>(pets_view_->GetSelectedProtoId());
  const EnumSex sex = pets_view_->GetCurrentPetSex();
  ReportAdoption(*proto, sex, pet_room_id_, is_premium);
  G::engine->pet_manager->SaveChosenPet(proto->id, sex, pet_room_id_);
  // Fired last, so that listeners run after the save call has returned.
  OnPetSelected.Fire();
}

}  // namespace mochi
