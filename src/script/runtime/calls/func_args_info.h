// Which arguments a call gave, and which it left to their defaults.
#pragma once

#include <cstdint>

namespace tql {

struct FuncArgsInfo {
  static constexpr int kCountBits = 6;
  static constexpr int kMaxArgs = (1 << kCountBits) - 1;

  // `idx` counts from the first parameter that has a default.
  static constexpr uint32_t DefaultArgBit(int idx) { return 1u << (kCountBits + idx) % 32; }

  int CountArgs() const { return bits & kMaxArgs; }
  bool IsDefaultArgUsed(int idx) const { return bits & DefaultArgBit(idx); }

  uint32_t bits = 0;
};

}  // namespace tql
