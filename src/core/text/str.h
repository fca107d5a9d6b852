// Joins texts through reusable builders, so that only the result is allocated.
#pragma once

#include <string>
#include <string_view>

namespace mochi::Str {

class StringBuilderRef {
 public:
  bool captured() const { return captured_; }
  StringBuilderRef& Capture();
  StringBuilderRef& Append(std::string_view text) {
    builder_ += text;
    return *this;
  }
  // Gives the builder back, and returns its text.
  std::string Release();

 private:
  std::string builder_;
  bool captured_ = false;
};

// An empty builder, the caller's until it is released.
StringBuilderRef& Get();

std::string Join(std::string_view separator, std::string_view first, const auto&... rest) {
  StringBuilderRef& builder = Get().Append(first);
  (builder.Append(separator).Append(rest), ...);
  return builder.Release();
}

std::string Concat(const auto&... parts) { return Join("", parts...); }

}  // namespace mochi::Str
