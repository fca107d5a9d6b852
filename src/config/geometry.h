// Points, ranges and targets, as configs and scripts carry them.
#pragma once

#include "data/runtime/record.h"
#include "engine/math/math.h"

namespace mochi {

NAMED_ENUM(EnumPositionType, NONE = -1, CURRENT, XYZ = 2);
NAMED_ENUM(EnumTargetType, NONE = -1, SELF, GLOB, UNIT_ID);

namespace schema {

// The stored form of a point, which converts to and from the engine's.
struct Vec2 : BaseMetaStruct {
  RECORD(Vec2, BaseMetaStruct);
  Vec2() = default;
  Vec2(float x, float y) : x(x), y(y) {}
  Vec2(engine::Vec2 point) : x(point.x), y(point.y) {}
  operator engine::Vec2() const { return {x, y}; }

  float x = 0;
  float y = 0;
};

}  // namespace schema

struct float2 : BaseMetaStruct {
  RECORD(float2, BaseMetaStruct);
  float x = 0;
  float y = 0;
};

struct Range : BaseMetaStruct {
  RECORD(Range, BaseMetaStruct);
  Range() = default;
  Range(int32_t min, int32_t max) : min(min), max(max) {}

  int32_t min = 0;
  int32_t max = 0;
};

struct ConfRange {
  VALUE_RECORD(ConfRange);
  float min = 0;
  float max = 0;
};

struct ConfPosition {
  VALUE_RECORD(ConfPosition);
  EnumPositionType type = EnumPositionType::CURRENT;  // CURRENT is an offset, XYZ a place.
  float x = 0;
  float y = 0;
  float z = 0;
  std::string sval;
  float val = 0;
};

struct ConfTarget {
  VALUE_RECORD(ConfTarget);
  EnumTargetType type = EnumTargetType::SELF;
  std::string sval;
  double val = 0;
};

}  // namespace mochi
