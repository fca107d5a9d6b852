/*
 * Turns the configured offers into runtime objects with a saved status, and moves them one way,
 * from not started through ACTIVE to FINISHED. Update drives it: it picks an offer, hands it to
 * the HUD label, activates it if its conditions hold, and then lets it expire or open its window.
 * A purchase ends the offer through a callback given to that window. Each status change marks the
 * game state for saving, and Save writes one row for each configured offer.
 */
#include "economy/offers/special_offer.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "core/free_ids.h"
#include "core/time_service.h"
#include "economy/billing/billing_windows.h"
#include "economy/offers/special_offer_hud_label.h"
#include "economy/offers/starter_pack_window.h"
#include "home/hud/in_room_hud.h"
#include "m3/flow/levels/match_three.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

bool IsPassed(const ConfSpecialOfferCondition& condition) {
  return SpecialOfferConditionFactory::Create(condition)->IsPassed();
}

}  // namespace

bool SpecialOfferM3Condition::IsPassed() const {
  // Only equality passes: with a configured 3, the third play does and the fourth does not. The
  // comparison goes by value even if one side is signed and the other unsigned.
  return std::cmp_equal(G::engine->m3->GetCurrentResult().times_played, conf_.value);
}

std::unique_ptr<ISpecialOfferCondition> SpecialOfferConditionFactory::Create(const ConfSpecialOfferCondition& conf) {
  switch (conf.type) {
    case EnumSpecialOfferCondition::M3_LOSE: return std::make_unique<SpecialOfferM3Condition>(conf);
  }
  Error::Throw(Format("Unknown special offer condition {0}", EnumName(conf.type)));
}

SpecialOffer::SpecialOffer(ConfRef<ConfSpecialOffer> conf, Ref<ITimeService> time_service, DataSpecialOffer row)
    : conf_(std::move(conf)), time_service_(std::move(time_service)), row_(std::move(row)) {}

bool SpecialOffer::IsReadyToActivate() const {
  return !IsActive() && !IsFinished() && std::ranges::all_of(conf_->activate_condition, IsPassed);
}

int64_t SpecialOffer::SecondsToEnd() const {
  // Widened first, so that an overdue offer gives a negative number for Validate: started at 1000
  // for 600 seconds, it gives -100 at 1700. At 1600 it gives 0, which still counts as running.
  return int64_t{row_.activate_timestamp} + conf_->duration - time_service_->stamp();
}

uint32_t SpecialOffer::GetRemainingTime() const {
  return TimeLeft(row_.activate_timestamp, conf_->duration, time_service_->stamp());
}

void SpecialOffer::Activate() {
  row_.activate_timestamp = time_service_->stamp();
  row_.status = EnumSpecialOfferStatus::ACTIVE;
  // Kept out of the saved row, so an offer loaded as active does not open its window by itself.
  need_to_show_window_ = true;
  GameState::MarkNeedSave();
}

void SpecialOffer::Validate() {
  if (SecondsToEnd() < 0) Deactivate();
  if (need_to_show_window_) ShowWindow();
}

void SpecialOffer::ShowWindow() {
  need_to_show_window_ = false;  // First, so that a bad offer throws once and not in every frame.
  Error::Verify(conf_->id == "starter_pack", "Can't find special offer window for this id {0}", conf_->id);
  // The callback holds this offer, as the purchase can succeed after the window has closed.
  G::windows->ShowWindow<StarterPackWindow>(conf_, Callback<>(KeepAlive(this), &SpecialOffer::OnSuccessPurchase));
}

void SpecialOffer::OnSuccessPurchase() {
  G::windows->ShowWindow<BillingSuccessWindow>();
  Deactivate();
}

void SpecialOffer::Deactivate() {
  G::windows->CloseWindow<StarterPackWindow>();
  row_.status = EnumSpecialOfferStatus::FINISHED;
  GameState::MarkNeedSave();
}

DataSpecialOffer SpecialOffer::Save() const {
  DataSpecialOffer row = row_;
  row.player_id = G::PLAYER_ID();
  return row;
}

SpecialOfferManager::SpecialOfferManager(std::vector<ConfRef<ConfSpecialOffer>> conf, Ref<ITimeService> time_service)
    : conf_(std::move(conf)), time_service_(std::move(time_service)) {}

void SpecialOfferManager::Load(const std::vector<DataSpecialOffer>& rows) {
  special_offers_.clear();
  current_offer_ = nullptr;
  // The label still points at an offer of the old list.
  if (hud_label_) hud_label_->DisableLabel();

  std::vector<uint32_t> ids;
  for (const ConfRef<ConfSpecialOffer>& conf : conf_) {
    DataSpecialOffer row;
    row.id = NextFreeId(ids);
    row.conf_id = conf->id;
    if (const auto saved = std::ranges::find(rows, conf->id, &DataSpecialOffer::conf_id); saved != rows.end())
      row = *saved;
    ids.push_back(row.id);
    special_offers_.push_back(New<SpecialOffer>(conf, time_service_, std::move(row)));
  }
}

void SpecialOfferManager::Save(std::vector<DataSpecialOffer>& rows) const {
  rows.clear();
  for (const Ref<SpecialOffer>& offer : special_offers_) rows.push_back(offer->Save());
}

void SpecialOfferManager::Update() {
  if (!Game::IsHome()) return;
  // A finished offer stays current until the next call, which looks for another in configured
  // order.
  if (!current_offer_ || current_offer_->IsFinished()) current_offer_ = ChooseOffer();
  // Before the null check, so that the label also learns that no offer is left.
  UpdateLabel();
  if (!current_offer_) return;
  // The offer found is either active or ready, so after this line it is active.
  if (current_offer_->IsReadyToActivate()) current_offer_->Activate();
  current_offer_->Validate();
}

Ref<SpecialOffer> SpecialOfferManager::ChooseOffer() const {
  for (const Ref<SpecialOffer>& offer : special_offers_) {
    if (offer->IsActive() || offer->IsReadyToActivate()) return offer;
  }
  return nullptr;
}

void SpecialOfferManager::UpdateLabel() {
  if (!hud_label_) {
    if (const Ref<InRoomHUD> hud = InRoomHUD::GetHUD()) hud_label_ = hud->special_offer_hud_label;
  }
  if (hud_label_) hud_label_->SetCurrentOffer(current_offer_);
}

}  // namespace mochi
