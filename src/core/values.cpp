/*
 * Packs flags into numbers and back, and makes colours from a number or from hexadecimal text.
 */
#include "core/values.h"

#include <charconv>
#include <glm/gtx/component_wise.hpp>

namespace mochi {

uint32_t Extensions::GetUint(std::span<const bool> bits) {
  uint32_t value = 0;
  // The first flag is the lowest bit: {true, false, true} gives 5. Flags beyond the 32nd are
  // merged into the low bits again.
  for (int i = 0; i < std::ssize(bits); ++i) value |= BitSet(0, i, bits[i]);
  return value;
}

void Extensions::SetUint(std::span<bool> bits, uint32_t value) {
  for (int i = 0; i < std::ssize(bits); ++i) bits[i] = BitIsSet(value, i);
}

Color Extensions::AsColor(int32_t n) {
  // Jenkins' integer hash.
  uint32_t h = n;
  h = (h + 0x7ED55D16) + (h << 12);
  h = (h ^ 0xC761C23C) ^ (h >> 19);
  h = (h + 0x165667B1) + (h << 5);
  h = (h + 0xD3A2646C) ^ (h << 9);
  h = (h + 0xFD7046C5) + (h << 3);
  h = (h ^ 0xB55A4F09) ^ (h >> 16);

  constexpr float kBrightness = 0.75f;
  const Vec3 rgb(h & 0xFF, h >> 8 & 0xFF, h >> 16 & 0xFF);
  const float min = glm::compMin(rgb), max = glm::compMax(rgb);
  // Stretches the channels so that the smallest is 0 and the largest 0.75: bytes 10, 60 and 110
  // become 0, 0.375 and 0.75. Equal channels would divide by zero, so they get a fixed colour.
  return min == max ? Color{kBrightness, 0, 0} : Color::FromVec4({(rgb - min) * kBrightness / (max - min), 1});
}

Color ColorExtensions::ParseHEX(std::string_view hexstring, uint8_t alpha) {
  if (hexstring.starts_with('#')) hexstring.remove_prefix(1);
  if (hexstring.starts_with("0x")) hexstring.remove_prefix(2);
  uint32_t rgb = 0;
  const char* end = std::from_chars(hexstring.begin(), hexstring.end(), rgb, 16).ptr;
  // from_chars stops at the first character that is no hex digit, so the size alone is not enough:
  // "12345G" has six characters but ends early.
  Error::Verify(hexstring.size() == 6 && end == hexstring.end(), "{0} is not a valid color string.", hexstring);
  return Color::FromHex(rgb).WithAlpha(alpha / 255.0f);
}

}  // namespace mochi
