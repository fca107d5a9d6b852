/*
 * Scalar, vector and rotation helpers that take and give angles in degrees, turning to radians
 * around the GLM calls. The angle functions rest on Repeat, and the rotation builders rest on
 * Normalized, which gives zero for a vector too short to have a direction. That zero then becomes
 * identity or a fallback axis instead of NaN. Nothing here keeps state.
 */
#include "engine/math/math.h"

#include <glm/gtx/euler_angles.hpp>

namespace engine {
namespace {

// Crossing with a nearly parallel axis would lose the direction, so kUp takes over once `unit` is
// within 0.1 of either end of z.
Vec3 AnyPerpendicular(Vec3 unit) { return Normalized(glm::cross(std::abs(unit.z) < 0.9f ? kForward : kUp, unit)); }

// Rounding noise just below zero must not read as 360.
float WrapDegrees(float radians) {
  const float degrees = radians * kRadToDeg;
  // -90 becomes 270, while -0.0005 becomes 0.
  return degrees < -1e-3f ? degrees + 360 : std::max(degrees, 0.0f);
}

}  // namespace

bool Approximately(float a, float b) {
  // The tolerance grows with the values: 1000 and 1000.0005 match, but 0 and 1e-9 do not.
  return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

float SmoothStep(float from, float to, float t) { return LerpUnclamped(from, to, glm::smoothstep(0.0f, 1.0f, t)); }

float MoveTowards(float from, float to, float max_step) {
  // Lands exactly on `to` once within reach. A negative step moves away from it.
  return std::abs(to - from) <= max_step ? to : from + Sign(to - from) * max_step;
}

// glm::mod rounds down, so -30 over 360 gives 330. The clamp catches rounding at the ends, and a
// zero length would otherwise divide by zero.
float Repeat(float value, float length) { return length == 0 ? 0 : Clamp(glm::mod(value, length), 0, length); }

// With length 2, a value of 3 has turned back to 1.
float PingPong(float value, float length) { return length - std::abs(Repeat(value, length * 2) - length); }

float DeltaAngle(float from, float to) {
  const float delta = Repeat(to - from, 360);
  // From 10 to 350 is 340 forwards, so it becomes -20. Exactly opposite angles give 180.
  return delta > 180 ? delta - 360 : delta;
}

// The result is not wrapped: 350 to 10 ends at 370.
float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  // Sign(0) is 1, so an undecided turn counts as positive.
  return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

Vec3 Project(Vec3 v, Vec3 onto) {
  // The length of `onto` has no effect. A zero one projects to zero, so ProjectOnPlane then
  // returns `v` unchanged.
  const Vec3 direction = Normalized(onto);
  return direction * glm::dot(v, direction);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) { return v - Project(v, normal); }

Quat Euler(Vec3 degrees) {
  const Vec3 radians = degrees * kDegToRad;
  // The rightmost factor acts first. EulerAngles extracts in this same order, so the two must
  // change together.
  return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
}

Vec3 EulerAngles(Quat rotation) {
  const Mat4 m = glm::mat4_cast(glm::normalize(rotation));
  Vec3 radians;
  glm::extractEulerAngleYXZ(m, radians.y, radians.x, radians.z);
  // Looking straight up or down, y and z turn about the same axis: y takes it all.
  if (std::abs(m[2][1]) > 0.999999f) radians = {radians.x, std::atan2(-m[0][2], m[0][0]), 0};
  // The angles name the same rotation but may differ from those given to Euler: (100, 0, 0) comes
  // back as (80, 180, 180).
  return {WrapDegrees(radians.x), WrapDegrees(radians.y), WrapDegrees(radians.z)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
  return IsZero(axis) ? Quat() : glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  forward = Normalized(forward);
  if (IsZero(forward)) return Quat();
  const Vec3 right = Normalized(glm::cross(Normalized(up), forward));
  // `up` is zero or parallel to `forward`, which leaves the roll open.
  if (IsZero(right)) return FromToRotation(kForward, forward);
  // The columns are the images of x, y and z. The middle one is recomputed, since `up` need not be
  // square to `forward`.
  return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  from = Normalized(from);
  to = Normalized(to);
  const float cosine = glm::dot(from, to);
  // Opposite vectors have no cross product to turn about, but any perpendicular axis gives the
  // half turn.
  if (cosine < -0.999999f) return AngleAxis(180, AnyPerpendicular(from));
  // Normalizing 1 + cosine with the cross product yields the half-angle form without trigonometry.
  // At 90 degrees, (1, axis) becomes (0.707, 0.707 axis). Zero input gives identity.
  return glm::normalize(Quat(1 + cosine, glm::cross(from, to)));
}

// The conjugate is the inverse only for a rotation of length 1.
Quat Inverse(Quat rotation) { return glm::conjugate(rotation); }

float Angle(Quat a, Quat b) {
  // A quaternion and its negation are the same rotation, hence the absolute value.
  const float cosine = std::abs(glm::dot(a, b));
  // Angles under about 0.16 degrees count as 0, which also keeps acos away from cosines above 1.
  return cosine > 0.999999f ? 0 : 2 * std::acos(cosine) * kRadToDeg;
}

Quat Lerp(Quat from, Quat to, float t) {
  t = Clamp01(t);
  // Flipping the sign of `to` takes the shorter way round.
  return glm::normalize(from * (1 - t) + to * (t * Sign(glm::dot(from, to))));
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

Quat RotateTowards(Quat from, Quat to, float max_degrees) {
  const float angle = Angle(from, to);
  // Slerp clamps the fraction, so a large step stops at `to` and a negative one stays at `from`.
  return angle == 0 ? to : Slerp(from, to, max_degrees / angle);
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

}  // namespace engine
