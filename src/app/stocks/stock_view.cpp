/*
 * Shows the amount of one main stock, polled in OnStep rather than taken from change events. The
 * description picks the stock, and proto_id turns that choice into an id from the game settings.
 */
#include "app/stocks/stock_view.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/pendings/pending_stock.h"
#include "app/stocks/stock_util.h"
#include "config/game_settings.h"
#include "economy/supermarket/supermarket_window.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/lives/lives.h"
#include "m3/flow/windows/buy_lives_window.h"
#include "ui/window_layer.h"

namespace mochi {

REGISTER_COMPONENT(StockView);

void StockView::Describe(Description<StockView>& d) {
  d.Field("stock", &StockView::stock_);
  d.Field("dont_touch_icon", &StockView::dont_touch_icon_);
  d.Shorthand("stock");
}

uint32_t StockView::proto_id() const {
  const ConfGameSettings& settings = *G::engine->settings;
  switch (stock_) {
    case EnumStock::money: return settings.money;
    case EnumStock::diamond: return settings.diamonds;
    case EnumStock::lives: return settings.lives;
    case EnumStock::stars: return settings.stars;
  }
  return 0;
}

void StockView::OnStart() {
  if (!dont_touch_icon_) SetIcon("img", proto_id(), /*set_native_size=*/true);
  if (TryToGetChildRecursive("ButtonAdd")) ListenButtonEvent("ButtonAdd", {this, &StockView::OnClick});
  // Fills in the number at once, without waiting for the next step.
  OnStep();
}

void StockView::OnStep() {
  const uint32_t amount = StockUtil::GetAmount(proto_id());
  // The min keeps the unsigned subtraction from wrapping. With 10 owned and 3 pending it shows 7;
  // with 2 owned and 3 pending it shows 0.
  const uint32_t shown = amount - std::min(amount, PendingStockUtil::GetAmount(proto_id()));
  // The text is written only when the number changes. old_amount_ starts unset, which equals no
  // number, so the first call writes even a 0.
  if (std::exchange(old_amount_, shown) != shown) SetChildText("back/amount", shown);
}

void StockView::OnClick() {
  // A click on money or stars passes both tests and opens nothing.
  if (stock_ == EnumStock::diamond) G::windows->ShowWindow<SupermarketWindow>();
  if (stock_ == EnumStock::lives && G::engine->m3->lives->CanBuy()) G::windows->ShowWindow<BuyLivesWindow>(nullptr);
}

}  // namespace mochi
