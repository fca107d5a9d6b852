// A rule of the settings: two kinds of chip that mix when they are swapped, either way round.
#pragma once

#include <string>
#include <string_view>

namespace mochi {

struct ChipsSwappingConfig {
  // The first that fits, or null.
  static const ChipsSwappingConfig* FindMix(std::string_view x, std::string_view y);
  static bool IsSpecialSwapping(std::string_view x, std::string_view y) { return FindMix(x, y) != nullptr; }

  bool Compare(std::string_view x, std::string_view y) const { return (a == x && b == y) || (a == y && b == x); }

  std::string a;  // The kind that carries the mix out.
  std::string b;
};

}  // namespace mochi
