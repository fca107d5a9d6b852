// Numbers, vectors, rotations and colours. All of it is worked out in single precision.

#include "core/hash.h"
#include "script/bindings/binder.h"
#include "script/bindings/topics.h"

namespace mochi::bindings {
namespace {

// The member pointer is a template argument, fixed at compile time, so neither lambda has to
// capture anything. The setter takes the object by reference, since it changes one part and leaves
// the others.
template <class T, float T::* kPart>
void BindPart(Binder& b, const char* name) {
  b.Field(name, [](T self) { return self.*kPart; }, [](T& self, float value) { self.*kPart = value; });
}

// Vec3 is reached by index here, so kAxis has to be 0, 1 or 2.
template <int kAxis>
void BindAxis(Binder& b, const char* name) {
  b.Field(name, [](Vec3 self) { return self[kAxis]; }, [](Vec3& self, float value) { self[kAxis] = value; });
}

// Writes four zeros whatever the class is. For a Color that includes alpha, and for a Quat it is
// not the identity rotation, which has a w of 1.
void Zero(DynVal& value) { WriteNumbers(value, Vec4(0)); }

// Each from 0 to 360, except that a turn a hair short of a full one reads as the hair below zero that it is.
Vec3 AnglesOf(Quat rotation) {
  Vec3 angles = EulerAngles(rotation);
  for (int axis = 0; axis < 3; ++axis) {
    // 359.999 becomes about -0.001, while 359.99 stays as it is. Scripts that compare angles with
    // zero thus see a tiny number instead of nearly a full turn.
    if (angles[axis] > 359.99426f) angles[axis] -= 360;
  }
  return angles;
}

void BindRotations(Binder& b) {
  b.Class("Quat", Zero);
  // The setter rebuilds the whole rotation from the three angles. Reading them back may give
  // another triple that stands for the same rotation.
  b.Field("angles", [](Quat self) { return AnglesOf(self); }, [](Quat& self, Vec3 angles) { self = Euler(angles); });
  // Adding rotations is a product, so the order matters: applied to a vector, the result turns it
  // by v first and then by self.
  b.Method("Add", {"v"}, [](Quat self, Quat v) { return self * v; });
  b.Method("Mult", {"v"}, [](Quat self, Vec3 v) { return self * v; });

  b.Function("quat", {"x", "y", "z"}, [](float x, float y, float z) { return Euler(x, y, z); });
  b.Function("quat_axis", {"angle", "axis"}, AngleAxis);
  b.Function("quat_lerp", {"from", "to", "factor"}, [](Quat from, Quat to, float t) { return Lerp(from, to, t); });
  b.Function("quat_look", {"forward", {"up", kUp}}, LookRotation);
}

void BindVectors(Binder& b) {
  // Shared by the method Angle and the function vec3_angle, which therefore give the same result;
  // in the method, self takes the place of from.
  const auto angle = [](Vec3 from, Vec3 to) { return Angle(from, to); };
  b.Class("Vec3", Zero);
  BindAxis<0>(b, "x");
  BindAxis<1>(b, "y");
  BindAxis<2>(b, "z");
  b.Field("len", [](Vec3 self) { return Length(self); });
  b.Field("len2", [](Vec3 self) { return SqrLength(self); });
  b.Field("normalized", [](Vec3 self) { return Normalized(self); });
  b.Field("look_rot", [](Vec3 self) { return LookRotation(self); });
  // The limit is on the squared distance, so vectors nearer than 0.00001 are equal. A gap of
  // 0.000005 gives 2.5e-11 and passes; one of 0.00002 gives 4e-10 and does not.
  b.Method("Equals", {"v"}, [](Vec3 self, Vec3 v) { return SqrLength(self - v) < 1e-10f; });
  b.Method("Add", {"v"}, [](Vec3 self, Vec3 v) { return self + v; });
  b.Method("Sub", {"v"}, [](Vec3 self, Vec3 v) { return self - v; });
  b.Method("Mult", {"v"}, [](Vec3 self, float v) { return self * v; });
  b.Method("Angle", {"v"}, angle);

  b.Function("vec3", {"x", "y", "z"}, [](float x, float y, float z) { return Vec3(x, y, z); });
  b.Function("vec3_angle", {"from", "to"}, angle);
}

void BindColors(Binder& b) {
  b.Class("Color", Zero);
  BindPart<Color, &Color::r>(b, "r");
  BindPart<Color, &Color::g>(b, "g");
  BindPart<Color, &Color::b>(b, "b");
  BindPart<Color, &Color::a>(b, "a");
  // The third parameter is called blue only in C++, where b is already the binder; scripts still
  // see the name b.
  b.Function("color", {"r", "g", "b", "a"}, [](float r, float g, float blue, float a) { return Color{r, g, blue, a}; });
}

// The first id is 10001, as the counter is raised before it is returned. It is static, so all
// scripts of the process draw from one sequence.
uint32_t NextId() {
  static uint32_t next_id = 10000;
  return ++next_id;
}

void BindNumbers(Binder& b) {
  b.Function("id", {}, NextId);
  b.Function("time", {}, Time::time);
  b.Function("dt", {}, Time::delta);
  // The lambdas around the library's maths pick its float overloads, which a bare overloaded name
  // could not do.
  b.Function("pow", {"f", "p"}, [](float f, float p) { return std::pow(f, p); });
  b.Function("min", {"a", "b"}, [](float x, float y) { return x < y ? x : y; });
  b.Function("max", {"a", "b"}, [](float x, float y) { return x > y ? x : y; });
  b.Function("lerp", {"a", "b", "t"}, [](float from, float to, float t) { return Lerp(from, to, t); });
  b.Function("rand", {}, [] { return Random::Float(); });
  b.Function("random_range", {"min", "max"}, Random::Int);
  b.Function("random_rangef", {"min", "max"}, Random::Float);
  b.Function("sin", {"val"}, [](float val) { return std::sin(val); });
  b.Function("cos", {"val"}, [](float val) { return std::cos(val); });
  b.Function("abs", {"num"}, [](float num) { return std::abs(num); });
  // Halves go to the even neighbour. Adding 0.5 and flooring would also round 0.49999997 up, and odd numbers above
  // 2^23 to the next.
  b.Function("round", {"num"}, [](float num) { return std::nearbyint(num); });
  b.Function("ceil", {"num"}, [](float num) { return std::ceil(num); });
  b.Function("floor", {"num"}, [](float num) { return std::floor(num); });
  b.Function("H", {"str"}, [](std::string str) -> uint32_t { return Hash::CRC28(std::string_view(str)); });
  b.Function("clamp01", {"num"}, Clamp01);
  b.Function("clamp", {"num", "min", "max"}, [](float num, float min, float max) {
    // The lower bound is tested first, which matters when the bounds are crossed: clamp(5, 10, 0)
    // gives 10, but clamp(15, 10, 0) gives 0. A NaN fails both tests and comes back unchanged.
    return num < min ? min : num > max ? max : num;
  });
}

}  // namespace

void BindValues(Binder& b) {
  BindRotations(b);
  BindVectors(b);
  BindColors(b);
  BindNumbers(b);
}

}  // namespace mochi::bindings
