// The name of a blackboard variable. Only its hash counts, so two names with one hash are one variable.
#pragma once

#include <string>

#include "core/hash.h"

namespace mochi {

struct VarName {
  VarName() = default;
  // A hash of 0 stands for the text's own.
  VarName(uint32_t hash, std::string text) : n(hash != 0 ? hash : Hash::CRC20(text)), s(std::move(text)) {}
  VarName(std::string text) : VarName(0, std::move(text)) {}
  VarName(const char* text) : VarName(0, text) {}

  bool IsEmpty() const { return n == 0; }
  std::string Describe() const { return s + '(' + std::to_string(n) + ')'; }

  uint32_t n = 0;
  std::string s;
};

}  // namespace mochi
