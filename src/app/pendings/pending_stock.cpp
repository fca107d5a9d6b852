#include "app/pendings/pending_stock.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "config/conf_base.h"

namespace mochi {
namespace {

// Wider than an amount, so that grants held back together never wrap, however large each is.
struct Reservations : std::unordered_map<uint32_t, uint64_t> {};

uint64_t& ReservedOf(uint32_t proto_id) { return Immortal<Reservations>()[proto_id]; }

}  // namespace

void PendingStock::Dispose() {
  uint64_t& reserved = ReservedOf(proto_id_);
  if (reserved < amount_)
    Log::Errorf("Attempt to release {0} of {1} when only {2} accepted", amount_, proto_id_, reserved);
  reserved -= std::min<uint64_t>(reserved, amount_);
  amount_ = 0;
}

// At most the largest amount: a counter shows none of a stock while as much is held back.
uint32_t PendingStockUtil::GetAmount(uint32_t proto_id) {
  return static_cast<uint32_t>(std::min<uint64_t>(ReservedOf(proto_id), std::numeric_limits<uint32_t>::max()));
}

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
