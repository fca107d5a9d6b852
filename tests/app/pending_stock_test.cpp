#include "app/pendings/pending_stock.h"

#include <gmock/gmock.h>

#include <limits>

#include "support/log_capture.h"

namespace mochi {
namespace {

// The largest grants held back together add up without wrapping, so that a counter, which shows what is owned less
// what is held back, never shows more than is owned; each comes back exactly, with no complaint.
TEST(PendingStock, TheLargestGrantsHeldBackTogetherNeverWrap) {
  constexpr uint32_t kStock = 0x5E11, kLargest = std::numeric_limits<int32_t>::max();
  const test::LogCapture log;
  std::vector<Ref<PendingStock>> held;
  for (int i = 0; i < 3; ++i) held.push_back(PendingStockUtil::Capture(kStock, kLargest));
  EXPECT_EQ(PendingStockUtil::GetAmount(kStock), std::numeric_limits<uint32_t>::max());
  const uint32_t left[] = {2u * kLargest, kLargest, 0};
  for (size_t i = 0; i < held.size(); ++i) {
    held[i]->Dispose();
    EXPECT_EQ(PendingStockUtil::GetAmount(kStock), left[i]) << i;
  }
  EXPECT_THAT(log.errors, testing::IsEmpty());
}

}  // namespace
}  // namespace mochi
