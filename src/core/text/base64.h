// Standard Base64, with "=" fill and no line breaks.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mochi::Base64 {

std::string Encode(std::span<const uint8_t> bytes);
// Throws on anything else.
std::vector<uint8_t> Decode(std::string_view text);

}  // namespace mochi::Base64
