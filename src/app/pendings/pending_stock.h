// Amounts that the player already owns, but that the counters hold back until their animation or window delivers them.
#pragma once

#include "core/disposable.h"
#include "core/prelude.h"

namespace mochi {

struct ConfCountable;

// One reservation.
class PendingStock : public Object {
 public:
  PendingStock(uint32_t proto_id, uint32_t amount) : proto_id_(proto_id), amount_(amount) {}

  // Harmless the second time.
  void Dispose();

 private:
  uint32_t proto_id_;
  uint32_t amount_;
};

namespace PendingStockUtil {

uint32_t GetAmount(uint32_t proto_id);
[[nodiscard]] Ref<PendingStock> Capture(uint32_t proto_id, uint32_t amount);
[[nodiscard]] Ref<PendingStock> Capture(const ConfCountable& reward);

}  // namespace PendingStockUtil

// On a flying reward: lets the counter rise when its clip says so, or at the latest when it is switched off.
class PendingRewardView : public Component {
 public:
  static void Describe(Description<PendingRewardView>& d);

  void OnAnimationDone() { pending_reward.Dispose(); }

  Disposable pending_reward;

 private:
  void OnDisable() override { OnAnimationDone(); }
};

}  // namespace mochi
