// Vectors and rotations on GLM, with the game's conventions: y up, z forward, degrees, and no NaN from zero input.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <numbers>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // Identity by default.
using Mat4 = glm::mat4;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline constexpr Vec3 kZero{0, 0, 0};
inline constexpr Vec3 kOne{1, 1, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

template <class V>
concept Vector = std::same_as<V, Vec2> || std::same_as<V, Vec3> || std::same_as<V, Vec4>;

// Cuts towards zero and saturates; NaN gives 0. A plain cast is undefined outside the integer's range.
template <std::integral Int = int32_t>
constexpr Int ToInt(double value) {
  using Limits = std::numeric_limits<Int>;
  if (value != value) return 0;
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<Int>(value);
}
inline int32_t FloorToInt(double value) { return ToInt(std::floor(value)); }
inline int32_t CeilToInt(double value) { return ToInt(std::ceil(value)); }
inline int32_t RoundToInt(double value) { return ToInt(std::nearbyint(value)); }  // Halves go to the even neighbour.

// Unlike std::clamp, defined for any bounds.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
  return value < min ? min : value > max ? max : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }
constexpr float Sign(float value) { return value >= 0 ? 1 : -1; }
constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}
bool Approximately(float a, float b);
float SmoothStep(float from, float to, float t);
float MoveTowards(float from, float to, float max_step);
float Repeat(float value, float length);
float PingPong(float value, float length);

// The shorter way round, from -180 to 180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);

template <Vector V>
float SqrLength(V v) {
  return glm::dot(v, v);
}
template <Vector V>
float Length(V v) {
  return glm::length(v);
}
template <Vector V>
float Distance(V a, V b) {
  return Length(a - b);
}
// The game's equality of vectors; GLM's == is exact.
template <Vector V>
bool Approximately(V a, V b) {
  return SqrLength(a - b) < 1e-10f;
}
template <Vector V>
bool IsZero(V v) {
  return Approximately(v, V(0));
}
template <Vector V>
V Normalized(V v) {
  const float length = Length(v);
  return length > 1e-5f ? v / length : V(0);
}
template <Vector V>
V LerpUnclamped(V from, V to, float t) {
  return from + (to - from) * t;
}
template <Vector V>
V Lerp(V from, V to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}
template <Vector V>
V ClampLength(V v, float max_length) {
  return Length(v) > max_length ? Normalized(v) * max_length : v;
}
template <Vector V>
V MoveTowards(V from, V to, float max_step) {
  const float distance = Distance(from, to);
  return distance <= max_step || distance == 0 ? to : from + (to - from) / distance * max_step;
}
// From 0 to 180; 0 when either vector is zero.
template <Vector V>
float Angle(V a, V b) {
  const float lengths = Length(a) * Length(b);
  return lengths < 1e-15f ? 0 : std::acos(Clamp(glm::dot(a, b) / lengths, -1, 1)) * kRadToDeg;
}
// A critically damped spring that does not overshoot. `velocity` carries its state from call to call.
template <class V>
V SmoothDamp(V from, V to, V& velocity, float smooth_time, float delta_time) {
  const float stiffness = 2 / std::max(smooth_time, 1e-4f);
  const float decay = std::exp(-stiffness * delta_time);
  const V offset = from - to;
  const V push = (velocity + offset * stiffness) * delta_time;
  const V remaining = (offset + push) * decay;
  const bool overshot = glm::dot(offset, remaining) < 0;
  velocity = overshot ? V(0) : (velocity - push * stiffness) * decay;
  return overshot ? to : to + remaining;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
Vec3 Project(Vec3 v, Vec3 onto);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);

// Turns about z, then x, then y.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler({x, y, z}); }
// Each from 0 to 360.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Inverse(Quat rotation);
float Angle(Quat a, Quat b);
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat from, Quat to, float max_degrees);

// Scales, then rotates, then moves.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace engine
