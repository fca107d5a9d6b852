// Takes the money for a decor that is placed, and pays for one that is sold. Reached as `G::engine->cashier`.
#pragma once

#include "config/conf_base.h"
#include "core/prelude.h"

namespace mochi {

class IEventManager;
class IPurchaseApplicator;
class IRewardApplicator;
class IStockService;
struct ProtoStuff;
struct ProtoUpgrade;

namespace ProtoExtensions {

// Three quarters of the price, rounded down, but never nothing for something.
ConfPrice GetSellPrice(const ProtoUpgrade& proto);

}  // namespace ProtoExtensions

class ICashier : public Object {
 public:
  // `on_success` runs before it returns, and only when the price was paid. The decor's own stock stays as it was.
  virtual void WriteOffPurchasePrice(const ProtoStuff& proto, Callback<> on_success) = 0;
  virtual void GrantSellReward(const ProtoStuff& stuff_proto) = 0;
};

class Cashier : public ICashier {
 public:
  Cashier(Ref<IPurchaseApplicator> purchase_applicator, Ref<IEventManager> event_manager, Ref<IStockService> stocks,
          Ref<IRewardApplicator> rewards);

  void WriteOffPurchasePrice(const ProtoStuff& proto, Callback<> on_success) override;
  void GrantSellReward(const ProtoStuff& stuff_proto) override;

 private:
  Ref<IPurchaseApplicator> purchase_applicator_;
  Ref<IEventManager> event_manager_;
  Ref<IStockService> stocks_;
  Ref<IRewardApplicator> rewards_;
};

}  // namespace mochi
