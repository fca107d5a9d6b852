/*
 * Describes to the reflection system how a picture's source maps onto Picture, Layer and their
 * parts, and works out a fill's colour at a point. Each shape has a key of its own, whose setter
 * goes through Become to claim the layer. The AfterRead checks then turn down values that the
 * painter could not work with, such as a scale of 0 that has no inverse, so the painter doesn't
 * test for them again.
 */
#include "pack/paint/picture.h"

#include "desktop/pictures/lettering.h"
#include "engine/reflect/describe.h"

namespace pack::paint {
namespace {

using namespace engine;

constexpr int kMaxSide = 4096;
constexpr std::string_view kOneShape =
    "a layer needs exactly one of: box, circle, ring, star, regular, heart, polygon, path, emoji, text, layers";

// The message is copied into the exception, so a temporary from fmt::format will do. Such an
// argument is built even when the check holds.
void Require(bool holds, std::string_view message) {
  if (!holds) throw Exception(std::string(message));
}

// Turns down a second shape on the same layer. A layer with none is caught by the AfterRead of
// Layer, and together they leave exactly one.
Layer& Become(Layer& layer, Shape shape) {
  Require(layer.shape == Shape::None, kOneShape);
  layer.shape = shape;
  return layer;
}

void DescribeShapes(Description<Layer>& d) {
  constexpr std::pair<std::string_view, Shape> kSized[] = {{"box", Shape::Box},
                                                           {"circle", Shape::Circle},
                                                           {"star", Shape::Star},
                                                           {"regular", Shape::Regular},
                                                           {"heart", Shape::Heart}};
  for (const auto& [name, shape] : kSized) {
    d.Setter(name, [shape](Layer& layer, Vec2 size) { Become(layer, shape).size = size; });
  }
  d.Setter("ring", [](Layer& layer, Vec2 size) {
    Become(layer, Shape::Circle).size = size;
    // A tenth of the width, so a ring 50 wide gets a line of 5. This overwrites `stroke`, so
    // whichever of the two keys is read last decides.
    layer.stroke = size.x / 10;
  });
  d.Setter("polygon", [](Layer& layer, std::vector<Vec2> vertices) {
    Require(vertices.size() >= 3, "a polygon needs three points or more");
    Become(layer, Shape::Polygon).vertices = std::move(vertices);
  });
  d.Setter("path", [](Layer& layer, std::vector<Vec2> vertices) {
    Require(vertices.size() >= 2, "a path needs two points or more");
    Become(layer, Shape::Path).vertices = std::move(vertices);
    layer.stroke = 4;
  });
  d.Setter("emoji", [](Layer& layer, std::string emoji) {
    // Draws the emoji once just to see that it can be drawn, as the painter later dereferences the
    // result of the same call unchecked.
    Require(desktop::DrawEmoji(emoji).is_set(), fmt::format("'{}' is not one emoji that the font has", emoji));
    Become(layer, Shape::Emoji).text = std::move(emoji);
  });
  d.Setter("text", [](Layer& layer, std::string text) { Become(layer, Shape::Text).text = std::move(text); });
  d.Setter("layers",
           [](Layer& layer, std::vector<Layer> layers) { Become(layer, Shape::Group).layers = std::move(layers); });
  d.Shorthand("emoji");
}

}  // namespace

Vec4 Fill::At(Vec2 point) const {
  // Also keeps `stop` from dividing by 0, as it spreads the colours over one gap fewer than there
  // are colours.
  if (colors.size() == 1) return Premultiplied(colors[0]);
  const Vec2 direction(std::cos(angle * kDegToRad), std::sin(angle * kDegToRad));
  // The default angle of -90 points down, so t is 0 at the top edge and 1 at the bottom. A radial
  // fill measures in the layer's -1 to 1 space, so it becomes an ellipse on an oblong layer.
  const float t = radial ? Distance(point, center) / radius : 0.5f + 0.5f * glm::dot(point, direction);
  const auto stop = [&](size_t i) { return stops.empty() ? i / (colors.size() - 1.0f) : stops[i]; };
  // Ends at the first stop not below t, or at the last one. Three evenly spread colours have stops
  // 0, 0.5 and 1, so t = 0.75 gives `next` 2 and a share of 0.5.
  size_t next = 1;
  while (next + 1 < colors.size() && stop(next) < t) ++next;
  // Past the last stop its colour holds, as in the corner of a box at 45 degrees, where t is about
  // 1.2.
  const float share = t >= stop(next) ? 1 : InverseLerp(stop(next - 1), stop(next), t);
  // Mixing premultiplied colours keeps the hidden colour of a transparent stop from tinting the
  // fade.
  return Lerp(Premultiplied(colors[next - 1]), Premultiplied(colors[next]), share);
}

void Fill::Describe(Description<Fill>& d) {
  d.Field("colors", &Fill::colors);
  d.Field("stops", &Fill::stops);
  d.Field("angle", &Fill::angle);
  d.Field("radial", &Fill::radial);
  d.Field("center", &Fill::center);
  d.Field("radius", &Fill::radius);
  d.Shorthand("colors");
  d.AfterRead([](Fill& fill) {
    Require(!fill.colors.empty() && fill.radius > 0, "a fill needs a colour, and a radius above 0");
    // At indexes the stops by colour and scans them upwards, so it relies on both conditions.
    // Equal neighbours pass, and make a hard edge.
    Require(fill.stops.empty() || (fill.stops.size() == fill.colors.size() && std::ranges::is_sorted(fill.stops)),
            "a fill needs one stop for each colour, in rising order");
  });
}

void Outline::Describe(Description<Outline>& d) {
  d.Field("width", &Outline::width);
  d.Field("color", &Outline::color);
}

void Shadow::Describe(Description<Shadow>& d) {
  d.Field("color", &Shadow::color);
  d.Field("blur", &Shadow::blur);
  d.Field("offset", &Shadow::offset);
}

void Glow::Describe(Description<Glow>& d) {
  d.Field("color", &Glow::color);
  d.Field("blur", &Glow::blur);
  d.Field("strength", &Glow::strength);
}

void Bevel::Describe(Description<Bevel>& d) {
  d.Field("width", &Bevel::width);
  d.Field("light", &Bevel::light);
  d.Field("shade", &Bevel::shade);
  d.Shorthand("width");
}

void Repeat::Describe(Description<Repeat>& d) {
  d.Field("count", &Repeat::count);
  d.Field("move", &Repeat::move);
  // Left empty when not given, which PaintGroup tells apart from 0: four copies without `move` are
  // 90 degrees apart, but with a turn of 0 they lie on top of each other.
  d.Field("turn", &Repeat::turn);
  d.Shorthand("count");
}

void Layer::Describe(Description<Layer>& d) {
  DescribeShapes(d);
  d.Field("size", &Layer::size);
  d.Field("points", &Layer::points);
  d.Field("inner", &Layer::inner);
  d.Field("round", &Layer::round);
  d.Field("smooth", &Layer::smooth);
  d.Field("stroke", &Layer::stroke);
  d.Field("at", &Layer::at);
  d.Field("rotate", &Layer::rotate);
  d.Field("scale", &Layer::scale);
  d.Field("repeat", &Layer::repeat);
  d.Field("fill", &Layer::fill);
  d.Field("recolor", &Layer::recolor);
  d.Field("saturation", &Layer::saturation);
  d.Field("tint", &Layer::tint);
  d.Field("bevel", &Layer::bevel);
  d.Field("outline", &Layer::outline);
  d.Field("blur", &Layer::blur);
  d.Field("glow", &Layer::glow);
  d.Field("shadow", &Layer::shadow);
  d.Field("opacity", &Layer::opacity);
  d.Field("blend", &Layer::blend);
  d.AfterRead([](Layer& layer) {
    Require(layer.shape != Shape::None, kOneShape);
    Require(layer.points >= 3, "points: expected 3 or more");
    Require(layer.size.x >= 0 && layer.size.y >= 0, "a layer's size can't be negative");
    // Placement inverts its matrix, which a scale of 0 would make impossible. A negative scale is
    // allowed, and mirrors the layer.
    Require(layer.scale.x != 0 && layer.scale.y != 0, "scale: expected anything but 0");
  });
}

void Picture::Describe(Description<Picture>& d) {
  d.Field("size", &Picture::size);
  d.Field("density", &Picture::density);
  d.Field("layers", &Picture::layers).Required();
  d.Shorthand("layers");
  d.AfterRead([](Picture& picture) {
    const Vec2 pixels = picture.size * picture.density;
    // The density is checked by itself because a negative one times a negative size would pass as
    // positive. With both checks the size is above 0 too, and Paint divides by it.
    Require(picture.density > 0 && std::min(pixels.x, pixels.y) >= 1 && std::max(pixels.x, pixels.y) <= kMaxSide,
            fmt::format("a picture's sides must be from 1 to {} pixels", kMaxSide));
  });
}

}  // namespace pack::paint
