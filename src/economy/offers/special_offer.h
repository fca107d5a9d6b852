// A pack that opens by itself when the player's progress meets its conditions, and is sold for a limited time, once.
#pragma once

#include "config/billing.h"
#include "config/conf_ref.h"
#include "core/prelude.h"
#include "data/saved/offer_rows.h"

namespace mochi {

class ITimeService;
class SpecialOfferHudLabel;

// One of the conditions on the player's progress that all have to hold before an offer opens.
class ISpecialOfferCondition {
 public:
  virtual ~ISpecialOfferCondition() = default;
  virtual bool IsPassed() const = 0;
};

// Holds when the current match-three level has been played exactly the configured number of times.
class SpecialOfferM3Condition : public ISpecialOfferCondition {
 public:
  explicit SpecialOfferM3Condition(ConfSpecialOfferCondition conf) : conf_(conf) {}
  bool IsPassed() const override;

 private:
  ConfSpecialOfferCondition conf_;
};

namespace SpecialOfferConditionFactory {
// An unknown type is a configuration error.
std::unique_ptr<ISpecialOfferCondition> Create(const ConfSpecialOfferCondition& conf);
}  // namespace SpecialOfferConditionFactory

class SpecialOffer : public Object {
 public:
  SpecialOffer(ConfRef<ConfSpecialOffer> conf, Ref<ITimeService> time_service, DataSpecialOffer row);

  bool IsActive() const { return row_.status == EnumSpecialOfferStatus::ACTIVE; }
  bool IsFinished() const { return row_.status == EnumSpecialOfferStatus::FINISHED; }
  bool IsReadyToActivate() const;
  // In seconds; 0 once the end has passed.
  uint32_t GetRemainingTime() const;

  void Activate();
  // Ends it when its time is over, and shows its window when it has just begun.
  void Validate();
  void ShowWindow();

  DataSpecialOffer Save() const;

 private:
  int64_t SecondsToEnd() const;
  void OnSuccessPurchase();
  void Deactivate();

  ConfRef<ConfSpecialOffer> conf_;
  Ref<ITimeService> time_service_;
  DataSpecialOffer row_;
  bool need_to_show_window_ = false;
};

// Runs one offer at a time. Reached as `G::engine->special_offer_manager`.
class SpecialOfferManager : public Object {
 public:
  SpecialOfferManager(std::vector<ConfRef<ConfSpecialOffer>> conf, Ref<ITimeService> time_service);

  // Rows of offers that are no longer configured are dropped.
  void Load(const std::vector<DataSpecialOffer>& rows);
  void Save(std::vector<DataSpecialOffer>& rows) const;
  // Acts only at home.
  void Update();

 private:
  Ref<SpecialOffer> ChooseOffer() const;
  void UpdateLabel();

  std::vector<ConfRef<ConfSpecialOffer>> conf_;
  Ref<ITimeService> time_service_;
  std::vector<Ref<SpecialOffer>> special_offers_;
  Ref<SpecialOffer> current_offer_;
  Link<SpecialOfferHudLabel> hud_label_;
};

}  // namespace mochi
