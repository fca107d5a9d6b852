#include "app/pendings/pending_stock.h"

#include <unordered_map>

#include "config/conf_base.h"

namespace mochi {
namespace {

struct Reservations : std::unordered_map<uint32_t, uint32_t> {};

uint32_t& ReservedOf(uint32_t proto_id) { return Immortal<Reservations>()[proto_id]; }

}  // namespace

void PendingStock::Dispose() {
  uint32_t& reserved = ReservedOf(proto_id_);
  if (reserved < amount_)
    Log::Errorf("Attempt to release {0} of {1} when only {2} accepted", amount_, proto_id_, reserved);
  reserved -= std::min(reserved, amount_);
  amount_ = 0;
}

uint32_t PendingStockUtil::GetAmount(uint32_t proto_id) { return ReservedOf(proto_id); }

Ref<PendingStock> PendingStockUtil::Capture(uint32_t proto_id, uint32_t amount) {
  ReservedOf(proto_id) += amount;
  return New<PendingStock>(proto_id, amount);
}

Ref<PendingStock> PendingStockUtil::Capture(const ConfCountable& reward) {
  return Capture(reward.proto_id, reward.amount);
}

REGISTER_COMPONENT(PendingRewardView);

void PendingRewardView::Describe(Description<PendingRewardView>& d) {
  d.Method("OnAnimationDone", &PendingRewardView::OnAnimationDone);
}

}  // namespace mochi
