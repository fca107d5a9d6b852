/*
 * Reads curves and gradients from an easing's name, a list of evenly spread values, or any form
 * that Keyframes takes.
 */
#include "engine/animation/curve.h"

namespace engine {
namespace {

Keyframes ReadKeys(const Value& value) {
  if (!value.is_list()) return Keyframes::Read(value, {});
  // Keyframes would take a bare list as the channels of a single key, so it is wrapped as 'keys'.
  Value spread = Value::Map(value.where());
  spread.Set("keys", value);
  return Keyframes::Read(spread, {});
}

}  // namespace

void Codec<Curve>::Read(const Value& value, Curve& out, const ReadContext&) {
  // The first letter decides: "OutBack" names an easing, "0.5" is a constant.
  const bool is_name = value.is_scalar() && std::isalpha(static_cast<unsigned char>(value.AsText()[0]));
  out = is_name ? Curve(ReadEasing(value.AsText(), value)) : Curve(ReadKeys(value));
}

void Codec<Gradient>::Read(const Value& value, Gradient& out, const ReadContext&) { out = Gradient(ReadKeys(value)); }

}  // namespace engine
