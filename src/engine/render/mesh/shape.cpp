/*
 * Maps the fields of a shape's source, checks them once read, and settles what a shape takes from
 * its group. Check guards what the code that builds parts relies on, such as a scale that can be
 * inverted, and throws on the first rule broken. LookWithin is then called for each level of the
 * tree, so a look passes down through nested groups.
 */
#include "engine/render/mesh/shape.h"

#include "engine/reflect/describe.h"

namespace engine {
namespace {

// The message in Check names the last slot as 31, so the two must change together.
constexpr int kMostSlots = 32;

template <class V>
bool IsFlatOrNegative(const std::optional<V>& size) {
  // A size that isn't given passes, and one bad side is enough to fail.
  return size && glm::any(glm::lessThanEqual(*size, V(0)));
}

void Require(bool condition, const char* message) {
  if (!condition) throw Exception(message);
}

void Check(Shape& s) {
  const bool kinds[] = {!!s.box,   !!s.sphere, !!s.capsule,      !!s.cylinder,    !!s.cone,         !!s.torus,
                        !!s.plane, !!s.quad,   !s.lathe.empty(), !s.tube.empty(), !s.shapes.empty()};
  Require(std::ranges::count(kinds, true) == 1,
          "a shape is exactly one of box, sphere, capsule, cylinder, cone, torus, plane, quad, lathe, tube and shapes");
  Require(!IsFlatOrNegative(s.box) && !IsFlatOrNegative(s.sphere) &&
              std::ranges::none_of(std::array{s.capsule, s.cylinder, s.cone, s.torus, s.plane, s.quad},
                                   IsFlatOrNegative<Vec2>),
          "a shape's size must be above 0");
  // A scale of 0 on one axis would leave MeshPart with a matrix that has no inverse. Negative
  // scales are allowed, and MeshPart::Cut turns the triangles to suit.
  Require(s.scale.x * s.scale.y * s.scale.z != 0, "a shape's scale can't be 0");
  // An empty list means that the shape is of another kind, so only a single point is wrong.
  Require(s.lathe.size() != 1 && s.tube.size() != 1, "a lathe or tube needs at least two points");
  Require(std::ranges::all_of(s.lathe, [](Vec2 p) { return p.x >= 0; }), "a lathe's radius can't be negative");
  Require(std::ranges::all_of(s.tube, [](Vec4 p) { return p.w > 0; }), "a tube's radius must be above 0");
  Require(s.slot.value_or(0) >= 0 && s.slot.value_or(0) < kMostSlots, "a slot is from 0 to 31");
  // A count of 0 would yield no parts at all, and MeshPart::Cut divides by the detail.
  Require(s.repeat.count > 0 && s.detail.value_or(1) > 0, "a repeat's count and a shape's detail must be above 0");
}

}  // namespace

void ShapeRepeat::Describe(Description<ShapeRepeat>& d) {
  d.Field("count", &ShapeRepeat::count);
  d.Field("move", &ShapeRepeat::move);
  d.Field("turn", &ShapeRepeat::turn);
}

void ShapeChange::Describe(Description<ShapeChange>& d) {
  d.Field("move", &ShapeChange::move);
  d.Field("rotate", &ShapeChange::rotate);
  d.Field("scale", &ShapeChange::scale);
}

void Shape::Describe(Description<Shape>& d) {
  d.Field("box", &Shape::box);
  d.Field("sphere", &Shape::sphere);
  d.Field("capsule", &Shape::capsule);
  d.Field("cylinder", &Shape::cylinder);
  d.Field("cone", &Shape::cone);
  d.Field("torus", &Shape::torus);
  d.Field("plane", &Shape::plane);
  d.Field("quad", &Shape::quad);
  d.Field("lathe", &Shape::lathe);
  d.Field("tube", &Shape::tube);
  d.Field("shapes", &Shape::shapes);
  d.Field("round", &Shape::round);
  d.Field("taper", &Shape::taper);
  d.Field("name", &Shape::name);
  d.Field("at", &Shape::at);
  d.Field("rotate", &Shape::rotate);
  d.Field("scale", &Shape::scale);
  d.Field("mirror", &Shape::mirror);
  d.Field("repeat", &Shape::repeat);
  d.Field("color", &Shape::color);
  d.Field("end_color", &Shape::end_color);
  d.Field("glow", &Shape::glow);
  d.Field("melt", &Shape::melt);
  d.Field("paint", &Shape::paint);
  d.Field("detail", &Shape::detail);
  d.Field("slot", &Shape::slot);
  d.Field("bone", &Shape::bone);
  // No field above is marked as required, so it is Check that finds a shape with no kind or with
  // two.
  d.AfterRead(&Check);
}

ShapeLook Shape::LookWithin(const ShapeLook& group) const {
  // A value that is given wins even when it is 0, so a member can switch off its group's melt or
  // paint. Bones are replaced as a whole list, not merged.
  return {.color = color.value_or(group.color),
          .end_color = color || end_color ? end_color : group.end_color,
          .glow = glow.value_or(group.glow),
          .slot = slot.value_or(group.slot),
          .bones = bone.empty() ? group.bones : bone,
          .melt = melt.value_or(group.melt),
          .paint = paint.value_or(group.paint),
          .detail = detail.value_or(group.detail)};
}

}  // namespace engine
