/*
 * Maps each easing to a function through a table in the order of the enum, whose size is checked
 * when compiling. Ease settles both ends itself, so the functions are called only for times
 * strictly between 0 and 1.
 */
#include "engine/animation/easing.h"

#include <glm/gtx/easing.hpp>

#include "engine/math/math.h"

namespace engine {
namespace {

// GLM's own runs its first half backwards.
float BounceInOut(const float& t) {
  // Each half runs at double speed and half height: 0.25 gives half of bounceEaseIn(0.5), and 0.75
  // gives half of 1 + bounceEaseOut(0.5).
  return (t < 0.5f ? glm::bounceEaseIn(2 * t) : 1 + glm::bounceEaseOut(2 * t - 1)) / 2;
}
// A sine of period 0.3 that halves with every tenth of the time: at 0.075 it peaks near 0.59.
float Punch(const float& t) { return std::exp2(-10 * t) * std::sin(t * 2 * kPi / 0.3f); }
// The jump to 1 comes from Ease, at the end.
float Step(const float&) { return 0; }
float Smooth(const float& t) { return t * t * (3 - 2 * t); }

// clang-format off
constexpr float (*kFunctions[])(const float&) = {
    glm::linearInterpolation,
    glm::sineEaseIn,        glm::sineEaseOut,        glm::sineEaseInOut,
    glm::quadraticEaseIn,   glm::quadraticEaseOut,   glm::quadraticEaseInOut,
    glm::cubicEaseIn,       glm::cubicEaseOut,       glm::cubicEaseInOut,
    glm::quarticEaseIn,     glm::quarticEaseOut,     glm::quarticEaseInOut,
    glm::quinticEaseIn,     glm::quinticEaseOut,     glm::quinticEaseInOut,
    glm::exponentialEaseIn, glm::exponentialEaseOut, glm::exponentialEaseInOut,
    glm::circularEaseIn,    glm::circularEaseOut,    glm::circularEaseInOut,
    glm::elasticEaseIn,     glm::elasticEaseOut,     glm::elasticEaseInOut,
    glm::backEaseIn,        glm::backEaseOut,        glm::backEaseInOut,
    glm::bounceEaseIn,      glm::bounceEaseOut,      BounceInOut,
    Punch, Step, Smooth,
};
// clang-format on
static_assert(std::size(kFunctions) == static_cast<size_t>(Easing::Smooth) + 1);

}  // namespace

float Ease(Easing easing, float t) {
  // Catches a time that is not a number as well, and answers 0.
  if (!(t > 0)) return 0;
  if (t >= 1) return easing == Easing::Punch ? 0 : 1;
  const auto index = static_cast<size_t>(easing);
  // A value outside the enum falls back to a straight line.
  return index < std::size(kFunctions) ? kFunctions[index](t) : t;
}

}  // namespace engine
