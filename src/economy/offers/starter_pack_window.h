// Shows the first item of a special offer, and starts its purchase.
#pragma once

#include "config/conf_ref.h"
#include "ui/window.h"

namespace engine {
class Label;
}

namespace mochi {

class RewardItemView;
struct ConfBillingItem;
struct ConfSpecialOffer;

class StarterPackWindow : public Window {
 public:
  static constexpr size_t MAX_REWARDS_COUNT = 3;

  static void Describe(Description<StarterPackWindow>& d);

  // Throws, and stays hidden, when the offer has no item or too many rewards.
  void Show(const ConfRef<ConfSpecialOffer>& offer_conf, Callback<> on_success_purchase);

 private:
  void ShowTexts(uint32_t offer_duration);
  void ShowRewards();
  void Buy();
  void ShowHelp();

  Link<Label> discount_label_;
  Link<Label> discount_;
  Link<Label> time_label_;
  Link<Label> purchase_label_;
  std::vector<Link<RewardItemView>> reward_views_;

  ConfRef<ConfBillingItem> conf_item_;
  Callback<> on_success_purchase_;
};

}  // namespace mochi
