// A place on the board, and the eight directions from one. Up is +y.
#pragma once

#include <array>
#include <string>

#include "config/m3_enums.h"
#include "engine/math/math.h"

namespace mochi {

struct int2 {
  static const int2 right, up, left, down;
  static const int2 Null;  // No place. (0, 0) is a real cell.

  // Cuts towards zero.
  static int2 From(engine::Vec2 point) { return {engine::ToInt(point.x), engine::ToInt(point.y)}; }
  engine::Vec2 ToVector2() const { return {x, y}; }
  engine::Vec3 ToVector3() const { return {x, y, 0}; }
  std::string ToString() const { return '(' + std::to_string(x) + ", " + std::to_string(y) + ')'; }

  friend constexpr auto operator<=>(int2, int2) = default;
  // These wrap, as a step from Null must be defined.
  friend constexpr int2 operator+(int2 a, int2 b) { return Wrap(int64_t{a.x} + b.x, int64_t{a.y} + b.y); }
  friend constexpr int2 operator-(int2 a, int2 b) { return Wrap(int64_t{a.x} - b.x, int64_t{a.y} - b.y); }
  friend constexpr int2 operator*(int2 a, int32_t k) { return Wrap(int64_t{a.x} * k, int64_t{a.y} * k); }

  int32_t x = 0;
  int32_t y = 0;

 private:
  static constexpr int2 Wrap(int64_t x, int64_t y) { return {static_cast<int32_t>(x), static_cast<int32_t>(y)}; }
};

inline constexpr int2 int2::right{1, 0};
inline constexpr int2 int2::up{0, 1};
inline constexpr int2 int2::left{-1, 0};
inline constexpr int2 int2::down{0, -1};
inline constexpr int2 int2::Null{INT32_MIN, INT32_MIN};

// Null, COUNT and numbers that are no side give Null, zero or false.
inline namespace SideExtensions {

int2 ToInt2(EnumSide side);
inline int32_t OffsetX(EnumSide side) { return ToInt2(side).x; }
inline int32_t OffsetY(EnumSide side) { return ToInt2(side).y; }
inline engine::Vec2 ToVector2(EnumSide side) { return ToInt2(side).ToVector2(); }
inline engine::Vec3 ToVector3(EnumSide side) { return ToInt2(side).ToVector3(); }
inline bool IsNotNull(EnumSide side) { return side > EnumSide::Null && side < EnumSide::COUNT; }

// The horizontal and the vertical part.
EnumSide SideX(EnumSide side);
EnumSide SideY(EnumSide side);
EnumSide Opposite(EnumSide side);
// Clockwise, whatever its name suggests.
EnumSide RotateCcw45(EnumSide side);
EnumSide RotateAcw45(EnumSide side);

// Degrees anticlockwise from Bottom, and from Right.
float BottomAngle(EnumSide side);
float RightAngle(EnumSide side);

}  // namespace SideExtensions

inline int2 operator+(int2 place, EnumSide side) { return place + ToInt2(side); }

// Scans of the board depend on the order of these lists.
namespace Utils {

inline constexpr std::array allSides{EnumSide::Top,    EnumSide::TopRight,   EnumSide::Right, EnumSide::BottomRight,
                                     EnumSide::Bottom, EnumSide::BottomLeft, EnumSide::Left,  EnumSide::TopLeft};
inline constexpr std::array straightSides{EnumSide::Top, EnumSide::Bottom, EnumSide::Right, EnumSide::Left};
inline constexpr std::array slantedSides{EnumSide::TopLeft, EnumSide::TopRight, EnumSide::BottomRight,
                                         EnumSide::BottomLeft};
inline constexpr std::array horizontal_sides{EnumSide::Left, EnumSide::Right};
inline constexpr std::array vertical_sides{EnumSide::Top, EnumSide::Bottom};
inline constexpr std::array right_top_sides{EnumSide::Right, EnumSide::Top};

// By steps of 45 degrees, clockwise.
EnumSide RotateSide(EnumSide side, int steps);

// Two things in no particular order.
template <class T>
struct Pair {
  friend bool operator==(const Pair& p, const Pair& q) {
    return (p.a == q.a && p.b == q.b) || (p.a == q.b && p.b == q.a);
  }

  T a;
  T b;
};

}  // namespace Utils
}  // namespace mochi

template <>
struct std::hash<mochi::int2> {
  size_t operator()(mochi::int2 place) const {
    return static_cast<size_t>(place.x) * 31 + static_cast<size_t>(place.y);
  }
};

// The same for both orders, as the pair is.
template <class T>
struct std::hash<mochi::Utils::Pair<T>> {
  size_t operator()(const mochi::Utils::Pair<T>& pair) const { return std::hash<T>()(pair.a) + std::hash<T>()(pair.b); }
};
