// Distances from a rectangle's edges, written as one number, [horizontal, vertical] or [left, top, right, bottom].
#pragma once

#include "engine/math/shapes.h"
#include "engine/reflect/codec.h"

namespace engine {

struct Margins {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  Vec2 total() const { return {left + right, top + bottom}; }
  Rect Inside(const Rect& rect) const { return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)}; }
  bool operator==(const Margins&) const = default;
};

template <>
struct Codec<Margins> {
  static void Read(const Value& value, Margins& out, const ReadContext& context);
};

}  // namespace engine
