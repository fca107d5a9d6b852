// A name in a script. Its number is its identity; the text is for messages, and may be empty.
#pragma once

#include "core/hash.h"
#include "script/runtime/util.h"

namespace tql {

namespace Hash = mochi::Hash;

struct HashedName {
  HashedName() = default;
  HashedName(uint64_t n, std::string s = "") : n(n), s(std::move(s)) {}
  HashedName(std::string text) : n(Hash::CRC28(std::string_view(text))), s(std::move(text)) {}
  HashedName(const char* text) : HashedName(std::string(text)) {}
  // A function's name: its own hash, and above it the id of its module.
  HashedName(uint32_t low, uint32_t high, std::string s) : n(uint64_t{high} << 32 | low), s(std::move(s)) {}

  bool IsEqual(const HashedName& other) const { return n == other.n; }
  std::string ToString() const { return ::fmt::format("{}:{}", s, n); }

  uint64_t n = 0;
  std::string s;
};

}  // namespace tql
