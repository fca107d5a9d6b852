/*
 * Turns a picture's tree of layers into one premultiplied bitmap. Paint sets up the placement from
 * units to pixels and calls PaintGroup, which takes each copy of each layer through Draw, for its
 * bare figure, and Finish, for its fill and effects, and then blends it onto the group. A nested
 * group comes back through Draw into PaintGroup, so its layers blend among themselves before the
 * group is finished like any other figure. Each step works on a clipped area, widened by as much
 * as the layer's effects can reach.
 */
#include "pack/paint/painter.h"

#include <glm/gtx/matrix_transform_2d.hpp>

#include "desktop/pictures/lettering.h"
#include "pack/paint/contour.h"
#include "pack/paint/filters.h"

namespace pack::paint {
namespace {

using namespace engine;

// Texts are drawn this many times too large, so that they stay sharp when turned.
constexpr float kTextOversampling = 3;

// Where a layer's units lie among the picture's pixels.
class Placement {
 public:
  explicit Placement(const glm::mat3& to_pixels) : to_pixels_(to_pixels), from_pixels_(glm::inverse(to_pixels)) {}

  // Applies to a point in the order scale, turn, move, and then this placement, so `move` is in
  // the parent's units and isn't affected by the new turn or scale.
  Placement Then(Vec2 move, float degrees, Vec2 scale = {1, 1}) const {
    return Placement(glm::scale(glm::rotate(glm::translate(to_pixels_, move), degrees * kDegToRad), scale));
  }

  Vec2 FromPixels(Vec2 point) const { return from_pixels_ * Vec3(point, 1); }
  Vec2 FromPixel(int x, int y) const { return FromPixels({x + 0.5f, y + 0.5f}); }
  // The geometric mean of both axes, whatever the turn or mirroring: scales of 2 and 8 give 4.
  float pixels_per_unit() const { return std::sqrt(std::abs(glm::determinant(to_pixels_))); }

  Area Cover(Vec2 center, Vec2 half_size) const {
    const Vec2 middle = to_pixels_ * Vec3(center, 1);
    // The upright box round a turned rectangle, with a pixel to spare for the soft edge. A half
    // size of 10 by 10, turned by 45 degrees at scale 1, reaches 7.07 + 7.07 + 1 = 15.14 pixels.
    const Vec2 reach = glm::abs(Vec2(to_pixels_[0])) * half_size.x + glm::abs(Vec2(to_pixels_[1])) * half_size.y + 1.0f;
    return {FloorToInt(middle.x - reach.x), FloorToInt(middle.y - reach.y), CeilToInt(middle.x + reach.x),
            CeilToInt(middle.y + reach.y)};
  }

 private:
  glm::mat3 to_pixels_;
  glm::mat3 from_pixels_;
};

// A layer before its fill and effects.
struct Figure {
  Bitmap pixels;
  Vec2 center;  // With `half_size`, what a gradient spans.
  Vec2 half_size;
};

Bitmap ToBitmap(const Texture& texture) {
  return Bitmap({0, 0, texture.width(), texture.height()},
                [&](int x, int y) { return Premultiplied(texture.GetPixel(x, y)); });
}

// Catmull-Rom, which keeps an enlarged picture crisp.
Vec4 SampleBicubic(const Bitmap& source, Vec2 point) {
  const auto weight = [](float distance) {
    const float d = std::abs(distance);
    return d < 1 ? (1.5f * d - 2.5f) * d * d + 1 : ((2.5f - 0.5f * d) * d - 4) * d + 2;
  };
  // The first of the four texels on each axis whose centres lie within 2 of the point: 5.0 gives
  // 3, with centres 3.5 to 6.5.
  const int left = FloorToInt(point.x - 1.5f), bottom = FloorToInt(point.y - 1.5f);
  Vec4 sum(0);
  Area{left, bottom, left + 4, bottom + 4}.ForEach(
      [&](int x, int y) { sum += source.At(x, y) * (weight(x + 0.5f - point.x) * weight(y + 0.5f - point.y)); });
  // Weights beyond a distance of 1 are negative, so a sum can overshoot. This brings it back to a
  // valid premultiplied colour, with no channel above alpha.
  return glm::clamp(sum, 0.0f, Clamp01(sum.a));
}

// A picture that shrinks gets enough samples for each of its pixels to count.
Figure Stamp(const Bitmap& source, Vec2 size, const Placement& place, Area clip) {
  const Vec2 source_size(source.area().width(), source.area().height());
  const Placement texels = place.Then(-size / 2.0f, 0, size / source_size);
  // The samples along each side of a pixel. 160 texels shown across 40 pixels give 4, so 16 in
  // all. The 0.01 keeps a rounding error at a whole ratio from adding another.
  const int samples = Clamp(CeilToInt(1 / texels.pixels_per_unit() - 0.01f), 1, 16);
  const auto pixel = [&](int x, int y) {
    Vec4 sum(0);
    Area{0, 0, samples, samples}.ForEach([&](float i, float j) {
      sum += SampleBicubic(source, texels.FromPixels({x + (i + 0.5f) / samples, y + (j + 0.5f) / samples}));
    });
    return sum / static_cast<float>(samples * samples);
  };
  return {Bitmap(place.Cover({0, 0}, size / 2.0f).Within(clip), pixel), {0, 0}, size / 2.0f};
}

Figure DrawText(const std::string& text, float font_size, const Placement& place, Area clip) {
  // Affects just the sharpness, as the lettering is scaled by `font_size / drawn_size` below,
  // which undoes the clamping too.
  const int drawn_size = Clamp(RoundToInt(font_size * place.pixels_per_unit() * kTextOversampling), 16, 1024);
  const Ref<Texture> lettering = desktop::DrawText(text, drawn_size);
  return Stamp(ToBitmap(*lettering), lettering->size() * (font_size / drawn_size), place, clip);
}

Figure DrawContour(const Contour& contour, const Placement& place, Area clip) {
  const float scale = place.pixels_per_unit();
  const auto pixel = [&](int x, int y) {
    // White, with a one pixel ramp across the edge: 0.5 on it, 0.75 a quarter of a pixel inside,
    // and 0 from half a pixel outside.
    return Vec4(Clamp01(0.5f - contour.DistanceTo(place.FromPixel(x, y)) * scale));
  };
  return {Bitmap(place.Cover(contour.center(), contour.half_size()).Within(clip), pixel), contour.center(),
          contour.half_size()};
}

// The outline fills just what the figure leaves uncovered, so it neither shows through nor leaves a seam.
Bitmap WithOutline(const Bitmap& pixels, const Mask& coverage, const Outline& outline, float scale) {
  const Mask grown = Dilated(coverage, outline.width * scale);
  return Bitmap(grown.area(), [&](int x, int y) {
    return pixels.At(x, y) + Premultiplied(outline.color) * (grown.At(x, y) - coverage.At(x, y));
  });
}

// A shadow or a glow.
Bitmap WithHalo(const Bitmap& pixels, Color color, float blur, Vec2 offset, float strength) {
  const Mask halo = Blurred(AlphaOf(pixels), blur);
  Bitmap result(halo.area().Grown(CeilToInt(Length(offset))), [&](int x, int y) {
    // Sampling at minus the offset moves the halo by the offset. A strength above 1 makes it
    // fuller before it fades: 1.5 turns 0.5 into 0.75.
    return Premultiplied(color) * Clamp01(strength * halo.Sample(Vec2(x + 0.5f, y + 0.5f) - offset));
  });
  Composite(result, pixels, Blend::Over);
  return result;
}

// How far from outside the picture a layer's effects can reach into it, in its units.
float ReachOf(const Layer& layer) {
  float blur = layer.blur, shift = 0;
  if (layer.bevel) blur += layer.bevel->width;
  if (layer.glow) blur += layer.glow->blur;
  if (layer.shadow) blur += layer.shadow->blur;
  if (layer.shadow) shift += Length(layer.shadow->offset);
  if (layer.outline) shift += layer.outline->width;
  // A layer with just the default shadow gives BlurReach(4) + 3 = 11.
  return BlurReach(blur) + shift;
}

Bitmap Finish(Figure figure, const Layer& layer, const Placement& place) {
  const float scale = place.pixels_per_unit();
  // Taken before the pixels are moved away and graded, so that a translucent tint doesn't count as
  // a gap for the outline to fill.
  const Mask coverage = AlphaOf(figure.pixels);
  Bitmap pixels = std::move(figure.pixels);
  pixels.area().ForEach([&](int x, int y) {
    Vec4& pixel = pixels(x, y);
    // A fill replaces the figure's own colours and keeps its alpha alone.
    if (layer.fill) pixel = layer.fill->At((place.FromPixel(x, y) - figure.center) / figure.half_size) * pixel.a;
    pixel = Graded(pixel, layer);
  });
  if (layer.bevel) AddBevel(pixels, coverage, *layer.bevel, scale);
  if (layer.outline) pixels = WithOutline(pixels, coverage, *layer.outline, scale);
  if (layer.blur > 0) pixels = Blurred(pixels, layer.blur * scale);
  if (const auto& glow = layer.glow) pixels = WithHalo(pixels, glow->color, glow->blur * scale, {}, glow->strength);
  // Each effect works on the result of those before it: the blur softens the outline too, and the
  // shadow is cast by the glow as well. Opacity comes last, to fade them all as one.
  if (const auto& shadow = layer.shadow) {
    pixels = WithHalo(pixels, shadow->color, shadow->blur * scale, shadow->offset * scale, 1);
  }
  pixels.area().ForEach([&](int x, int y) { pixels(x, y) *= Clamp01(layer.opacity); });
  return pixels;
}

class Painter {
 public:
  explicit Painter(Vec2 picture_size) : picture_size_(picture_size) {}

  Bitmap PaintGroup(const std::vector<Layer>& layers, const Placement& parent, Area clip) const {
    Bitmap group;
    for (const Layer& layer : layers) {
      const paint::Repeat& repeat = layer.repeat;
      for (float copy = 0; copy < repeat.count; ++copy) {
        // Six copies without `move` or `turn` are 60 degrees apart. The turn is applied before
        // `layer.at`, so copies set off centre go round in a ring.
        const float turn = repeat.turn.value_or(IsZero(repeat.move) ? 360.0f / repeat.count : 0);
        const Placement place = parent.Then(repeat.move * copy, turn * copy).Then(layer.at, layer.rotate, layer.scale);
        // A figure cut right at the clip would show a false edge there to the bevel, outline and
        // blurs, so the cut is made further out.
        const Area needed = clip.Grown(CeilToInt(ReachOf(layer) * place.pixels_per_unit()));
        const Bitmap painted = Finish(Draw(layer, place, needed), layer, place);
        Enlarge(group, painted.area().Within(clip));
        Composite(group, painted, layer.blend);
      }
    }
    return group;
  }

 private:
  static void Enlarge(Bitmap& bitmap, Area to_cover) {
    const Area area = bitmap.area().JoinedWith(to_cover);
    // The joined area contains the old one, so equal sides mean that nothing has changed.
    if (area.width() == bitmap.area().width() && area.height() == bitmap.area().height()) return;
    bitmap = Bitmap(area, [&](int x, int y) { return bitmap.At(x, y); });
  }

  Figure Draw(const Layer& layer, const Placement& place, Area clip) const {
    const bool is_square = layer.shape == Shape::Emoji || layer.shape == Shape::Text;
    // Keeps an emoji without a size from being stretched: in a picture of 128 by 64 it gets 64 by
    // 64, and a box 128 by 64.
    const Vec2 whole = is_square ? Vec2(std::min(picture_size_.x, picture_size_.y)) : picture_size_;
    const Vec2 size(layer.size.x > 0 ? layer.size.x : whole.x, layer.size.y > 0 ? layer.size.y : whole.y);
    switch (layer.shape) {
      case Shape::Emoji: return Stamp(ToBitmap(*desktop::DrawEmoji(layer.text)), size, place, clip);
      case Shape::Text: return DrawText(layer.text, size.y, place, clip);
      case Shape::Group: return {PaintGroup(layer.layers, place, clip), {0, 0}, size / 2.0f};
      default: return DrawContour(Contour(layer, size), place, clip);
    }
  }

  Vec2 picture_size_;
};

}  // namespace

Bitmap Paint(const Picture& picture) {
  const Vec2 pixels = glm::round(picture.size * picture.density);
  const Area area{0, 0, ToInt(pixels.x), ToInt(pixels.y)};
  // Scales by the rounded size, so that the picture fills its pixels exactly: 33 units at density
  // 1.3 become 43 pixels, at 43 / 33 to a unit.
  const Placement place = Placement(glm::mat3(1)).Then(pixels / 2.0f, 0, pixels / picture.size);
  Bitmap result(area);
  // The group's bitmap spans no more than what was painted, so it is laid onto one of the full
  // size.
  Composite(result, Painter(picture.size).PaintGroup(picture.layers, place, area), Blend::Over);
  return result;
}

std::string ToBytes(const Bitmap& bitmap) {
  std::string bytes;
  bitmap.area().ForEach([&](int x, int y) {
    const Vec4 pixel = bitmap.At(x, y);
    // The channels stay premultiplied. Clamping keeps a value outside 0 to 1 from wrapping round
    // in the byte.
    for (int channel = 0; channel < 4; ++channel) bytes += static_cast<char>(RoundToInt(Clamp01(pixel[channel]) * 255));
  });
  return bytes;
}

}  // namespace pack::paint
