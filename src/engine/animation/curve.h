// A number, or a colour, as a function of time. Both can be template fields:
//
//   OutBack                            from 0 to 1 by an easing
//   [0, 1.2, 1]                        keys spread evenly from time 0 to 1
//   {0: 0, 0.2 OutQuad: 1.2, 1: 1}     keys by time
#pragma once

#include "engine/animation/keyframes.h"
#include "engine/reflect/codec.h"

namespace engine {

class Curve {
 public:
  // The straight line from 0 to 1.
  Curve() : Curve(Easing::Linear) {}
  Curve(Easing easing) : keys_({{0, Vec4(0)}, {1, Vec4(1), easing}}) {}
  explicit Curve(Keyframes keys) : keys_(std::move(keys)) {}
  static Curve Constant(float value) { return Curve(Keyframes({{0, Vec4(value)}})); }

  float Evaluate(float time) const { return keys_.Evaluate(time).x; }

 private:
  Keyframes keys_;
};

class Gradient {
 public:
  // Plain white.
  Gradient() : keys_({{0, Vec4(1)}}) {}
  explicit Gradient(Keyframes keys) : keys_(std::move(keys)) {}

  Color Evaluate(float time) const { return Color::FromVec4(keys_.Evaluate(time)); }

 private:
  Keyframes keys_;
};

template <>
struct Codec<Curve> {
  static void Read(const Value& value, Curve& out, const ReadContext&);
};

template <>
struct Codec<Gradient> {
  static void Read(const Value& value, Gradient& out, const ReadContext&);
};

}  // namespace engine
