/*
 * Fills a purchase confirmation with either one title or a list of rewards, plus a picture;
 * showing the window is left to the caller.
 */
#include "ui/windows/purchased_gems_window.h"

#include "app/engine.h"
#include "config/stocks.h"
#include "config/store/extensible_configs.h"
#include "data/saved/ledger_rows.h"
#include "economy/supermarket/supermarket_rewards.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "ui/ui.h"

namespace mochi {

REGISTER_WINDOW(PurchasedGemsWindow, "windows/purchased_gems/purchased_gems");

void PurchasedGemsWindow::Describe(Description<PurchasedGemsWindow>& d) {
  d.Extends<Window>();
  d.Field("price_panel", &PurchasedGemsWindow::price_panel_).Required();
  d.Field("price", &PurchasedGemsWindow::price_).Required();
  d.Field("image", &PurchasedGemsWindow::image_).Required();
  d.Field("rewards_list", &PurchasedGemsWindow::rewards_list_).Required();
}

// Turns one of the two panels on but never the other off, and adds reward views without removing
// earlier ones, so it counts on a freshly made window.
void PurchasedGemsWindow::Init(const std::string& item_title, const std::vector<ItemAmount>& rewards,
                               const ConfAtlasItem& texture) {
  // No reward or a single one shows the title; two rewards make a list of two views.
  if (rewards.size() < 2) {
    price_panel_->SetActive(true);
    price_->set_text(item_title);
  } else {
    rewards_list_->owner().SetActive(true);
    for (const ItemAmount& reward : rewards)
      rewards_list_->InstantiateRewardView(*Engine::conf().Get<ProtoStock>(reward.proto_id), reward.amount);
  }
  UI::SetIcon(image_, texture);
}

}  // namespace mochi
