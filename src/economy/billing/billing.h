// Purchases for real money, through the platform's store.
#pragma once

#include "core/prelude.h"

namespace mochi {

struct ConfBillingItem;

namespace Billing {

// Registers the catalogue. Until the store has answered, prices are unknown and purchases fail.
void Init();
bool IsInitialized();

std::string GetLocalizedPriceFor(std::string_view product_id);

// Waits for the store behind a progress window. On success it adds the item's reward and then calls back; on failure it
// shows a window. The caller's window may be gone by then, so a callback that must run needs an owner that is not.
void PurchaseProduct(const ConfBillingItem& item, Callback<> on_success);

}  // namespace Billing
}  // namespace mochi
