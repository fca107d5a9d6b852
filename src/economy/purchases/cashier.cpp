/*
 * Charges for a decor that is placed and pays out for one that is sold. A purchase goes through
 * the purchase applicator, whose success callback corrects the stock and tells the caller; a sale
 * is granted directly as a reward and recorded as income.
 */
#include "economy/purchases/cashier.h"

#include "analytics/analytics.h"
#include "app/stocks/stocks.h"
#include "config/decor.h"
#include "core/event_manager.h"
#include "economy/purchases/purchases.h"

namespace mochi {

ConfPrice ProtoExtensions::GetSellPrice(const ProtoUpgrade& proto) {
  // A price of 10 gives 7.5 and sells for 7. A price of 1 gives 0.75, which becomes 0, so the full
  // price of 1 is returned instead.
  const auto amount = ToInt<uint32_t>(static_cast<float>(proto.price.amount) * 0.75f);
  return amount == 0 ? proto.price : ConfPrice(proto.price.proto_id, amount);
}

Cashier::Cashier(Ref<IPurchaseApplicator> purchase_applicator, Ref<IEventManager> event_manager,
                 Ref<IStockService> stocks, Ref<IRewardApplicator> rewards)
    : purchase_applicator_(std::move(purchase_applicator)),
      event_manager_(std::move(event_manager)),
      stocks_(std::move(stocks)),
      rewards_(std::move(rewards)) {}

// The store added the decor to its stock when it was taken, so the unit that the purchase grants is taken back.
void Cashier::WriteOffPurchasePrice(const ProtoStuff& proto, Callback<> on_success) {
  SingleItemPurchase purchase{
      .currency_id = proto.price.proto_id, .price = proto.price.amount, .reward = {.proto_id = proto.id}};
  // The stock is corrected first, so both the caller and the listeners of BUY_DECOR see the final
  // count. No failure callback is set: a short balance leads to the billing window, which a
  // purchase offers by default.
  purchase.on_success = {this, [this, on_success, decor_id = proto.id] {
                           stocks_->Add(decor_id, -1);
                           on_success();
                           event_manager_->FireEvent(EnumEventType::BUY_DECOR);
                         }};
  purchase_applicator_->Add(purchase, EnumPurchaseCategory::Decor);
}

void Cashier::GrantSellReward(const ProtoStuff& stuff_proto) {
  const ConfPrice price = ProtoExtensions::GetSellPrice(stuff_proto);
  rewards_->Grant(Reward::From(price));
  Analytics::AddSellIncome(price.proto_id, price.amount);
}

}  // namespace mochi
