/*
 * Holds the codec parts that need no template: enumerations, vector channels, colours and
 * rotations. Vectors and colours share ReadChannels and WriteChannels, which see a value as a span
 * of floats with one letter for each.
 */
#include "engine/reflect/codec.h"

#include <fmt/format.h>

#include <charconv>

namespace engine {
namespace detail {

int32_t ReadEnum(const Value& value, const EnumTable& table) {
  if (const auto number = table.Parse(value.AsText())) return *number;
  value.FailExpected("one of " + table.JoinedNames());
}

void ReadChannels(const Value& value, std::span<float> channels, std::string_view names) {
  // Cuts the letters to the channels there are, so a Vec2 takes x and y but fails on z.
  names = names.substr(0, channels.size());
  if (value.is_list()) {
    if (value.items().size() > channels.size()) value.FailExpected(fmt::format("at most {} numbers", channels.size()));
    std::ranges::transform(value.items(), channels.begin(), &Value::AsFloat);
  } else if (value.is_map()) {
    for (const Value& entry : value.items()) {
      // The length is checked because find would also accept "xy" or an empty key.
      const size_t index = entry.key().size() == 1 ? names.find(entry.key()) : names.npos;
      if (index == names.npos) entry.Fail(fmt::format("'{}' is not one of {}", entry.key(), fmt::join(names, ", ")));
      channels[index] = entry.AsFloat();
    }
  } else {
    std::ranges::fill(channels, value.AsFloat());
  }
}

Value WriteChannels(std::span<const float> channels, std::string_view names) {
  Value map = Value::Map();
  for (size_t i = 0; i < channels.size(); ++i) map.Set({names[i]}, Value::Number(channels[i]));
  return map;
}

}  // namespace detail

void Codec<Color>::Read(const Value& value, Color& out, const ReadContext&) {
  if (value.is_list() || value.is_map()) {
    // Starts from the present colour, so channels left out keep their values.
    Vec4 floats = out.ToVec4();
    detail::ReadChannels(value, {&floats.x, 4}, "rgba");
    out = Color::FromVec4(floats);
    return;
  }
  // "#FF8000" becomes "#FF8000FF": the upper 24 bits give the colour FF8000 and the low byte the
  // alpha, 255 / 255 = 1. Parsing has to stop exactly at the end, which rejects anything but hex
  // digits.
  const std::string text = value.AsText().size() == 7 ? value.AsText() + "FF" : value.AsText();
  uint32_t rgba = 0;
  if (text.size() != 9 || text[0] != '#' || std::from_chars(&text[1], &text[9], rgba, 16).ptr != &text[9]) {
    value.FailExpected(R"(a colour, "#RRGGBB" or "#RRGGBBAA")");
  }
  out = Color::FromHex(rgba >> 8).WithAlpha((rgba & 255) / 255.0f);
}

Value Codec<Color>::Write(Color color) {
  return detail::WriteChannels(std::array{color.r, color.g, color.b, color.a}, "rgba");
}

void Codec<Quat>::Read(const Value& value, Quat& out, const ReadContext&) {
  // Angles left out become 0 rather than keep their old values, as ReadValue starts from a fresh
  // Vec3: {y: 90} gives (0, 90, 0).
  out = Euler(value.is_scalar() ? Vec3(0, 0, value.AsFloat()) : ReadValue<Vec3>(value));
}

// These match the extern declarations in the header. A type listed there needs its line here, or
// linking fails.
template FieldType FieldTypeOf<bool>();
template FieldType FieldTypeOf<int>();
template FieldType FieldTypeOf<float>();
template FieldType FieldTypeOf<std::string>();
template FieldType FieldTypeOf<Vec2>();
template FieldType FieldTypeOf<Vec3>();
template FieldType FieldTypeOf<Color>();

}  // namespace engine
