// The lives that levels cost: a stock that grows back one at a time, and a span of time in which starts are free.
#pragma once

#include "config/billing.h"
#include "core/modifiable_value.h"

namespace mochi {

class IM3LifeDataStorage;
class IStockService;
class ITimeService;
class Stock;

class Lives : public Object {
 public:
  Lives(Ref<IStockService> stocks, Ref<ITimeService> clock, Ref<IM3LifeDataStorage> storage)
      : stocks_(std::move(stocks)), clock_(std::move(clock)), storage_(std::move(storage)) {}

  void Start(ConfRef<ConfLives> conf, uint32_t lives_proto_id);
  void Stop();
  void Update();

  uint32_t GetAmount() const;
  uint32_t GetMaxLives() const { return modifiable_max_lives->GetValue(); }
  bool IsNotMax() const { return GetAmount() < GetMaxLives(); }
  bool CanPlayM3() const { return IsInfiniteLifeActive() || GetAmount() > 0; }
  bool CanBuy() const { return !IsInfiniteLifeActive() && IsNotMax(); }
  uint32_t SecondsUntilNextLife() const;
  bool IsInfiniteLifeActive() const;
  uint32_t GetInfiniteLifeDuration() const;

  // Throws when there is none to pay with.
  void PayForStartM3();
  void OnVictoryM3();
  void RestoreToMax();
  // All of them, or none when they would pass the maximum.
  void RestoreLives(uint32_t count);
  void RemoveLivesOverflow();

  const ConfPurchase& GetRestoreMaxPurchase() const { return conf_->lives_max_purchase; }
  const ConfPurchase& GetOneLivePurchase() const { return conf_->one_live; }
  const ConfBillingItem& GetRestoreMaxConfBilling() const { return conf_->lives_max_billing; }
  const ConfBillingItem& GetOneLiveConfBilling() const { return conf_->one_live_billing; }

  // Whoever lowers it then calls RemoveLivesOverflow.
  Ref<ModifiableValue<uint32_t>> modifiable_max_lives;

 private:
  void Add(int64_t count);
  void RegenerateLives(uint32_t count);
  void OnStockChange(Stock& stock);
  void KeepUnlimitedPlayToWhatIsLeft();

  Ref<IStockService> stocks_;
  Ref<ITimeService> clock_;
  Ref<IM3LifeDataStorage> storage_;
  ConfRef<ConfLives> conf_;
  uint32_t lives_proto_id_ = 0;
  uint32_t seen_ = 0;  // The latest stamp known, of the clock or of the last save.
};

}  // namespace mochi
