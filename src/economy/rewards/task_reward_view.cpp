/*
 * Fills a card with one stock's icon and its amount. An amount of 0 hides the panel just as 1
 * does.
 */
#include "economy/rewards/task_reward_view.h"

#include "config/stocks.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "ui/ui.h"

namespace mochi {

REGISTER_COMPONENT(TaskRewardView);

void TaskRewardView::Describe(Description<TaskRewardView>& d) {
  d.Field("icon", &TaskRewardView::icon_).Required();
  d.Field("amount_panel", &TaskRewardView::amount_panel_).Required();
  d.Field("amount_label", &TaskRewardView::amount_label_).Required();
}

void TaskRewardView::SetReward(const ProtoStock& stock, uint32_t amount) {
  UI::SetIcon(icon_, stock.reward_icons.icon, /*set_native_size=*/true);
  amount_panel_->SetActive(amount > 1);
  // The text is set even under a hidden panel, so a view given another reward keeps no old number.
  amount_label_->set_text(std::to_string(amount));
}

}  // namespace mochi
