/*
 * Fills one reward entry. Both forms of SetReward write the amount and then pass the prototype id
 * to SetIcon, which finds the picture in the configs. The label and the icon are bound by the
 * names given in Describe, and both are required.
 */
#include "app/stocks/reward_item_view.h"

#include "app/engine.h"
#include "config/stocks.h"
#include "config/store/extensible_configs.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "ui/ui.h"

namespace mochi {

REGISTER_COMPONENT(RewardItemView);

void RewardItemView::Describe(Description<RewardItemView>& d) {
  d.Field("tf_amount", &RewardItemView::tf_amount_).Required();
  d.Field("icon", &RewardItemView::icon_).Required();
}

void RewardItemView::SetIcon(uint32_t proto_id) {
  // The picture comes from the stock's reward_icons, not from its ordinary icon.
  UI::SetIcon(icon_, Engine::conf().Get<ProtoStock>(proto_id)->reward_icons.icon, /*set_native_size=*/true);
}

void RewardItemView::SetReward(const ConfCountable& reward) {
  tf_amount_->set_text(std::to_string(reward.amount));
  SetIcon(reward.proto_id);
}

void RewardItemView::SetReward(uint32_t proto_id, uint32_t amount) {
  tf_amount_->set_text(Format("x{0}", amount));
  SetIcon(proto_id);
}

}  // namespace mochi
