/*
 * Blurs, grows, grades, bevels and blends pixels whose colours are premultiplied by their alpha.
 * Blurred and Dilated return a larger plane, as their results spread past the input, while
 * AddBevel and Composite change the bitmap they are given and keep its area. AddBevel builds on
 * Blurred: it reads a blurred mask as a height map and lights its slopes.
 */
#include "pack/paint/filters.h"

namespace pack::paint {
namespace {

using namespace engine;

constexpr Vec3 kLuma{0.3f, 0.59f, 0.11f};
constexpr Vec2 kTowardsLight{-0.5f, 0.866f};

// A moving average of any real width, from the running sum.
template <class T>
void BoxBlur(std::vector<T>& line, std::vector<T>& sums, float width) {
  const int count = std::ssize(line);
  // Pixels past either end count as 0. The spare last entry lets `whole + 1` be read when `at`
  // equals `count`, where its weight is 0. With width 2, a pixel becomes half of itself plus a
  // quarter of each neighbour.
  sums.assign(count + 2, T(0));
  for (int i = 0; i < count; ++i) sums[i + 1] = sums[i] + line[i];
  const auto sum_to = [&](float at) {
    at = Clamp(at, 0, count);
    const int whole = static_cast<int>(at);
    return glm::mix(sums[whole], sums[whole + 1], at - whole);
  };
  for (int i = 0; i < count; ++i) line[i] = (sum_to(i + 0.5f + width / 2) - sum_to(i + 0.5f - width / 2)) / width;
}

// `cell(i)` is the line's pixel, for each i from `first` up to `end`.
template <class T, class Cell>
void BlurLine(int first, int end, float width, const Cell& cell) {
  std::vector<T> line, sums;
  for (int i = first; i < end; ++i) line.push_back(cell(i));
  for (int pass = 0; pass < 3; ++pass) BoxBlur(line, sums, width);
  for (int i = first; i < end; ++i) cell(i) = line[i - first];
}

Vec4 Blended(Vec4 below, Vec4 above, Blend blend) {
  switch (blend) {
    // The alpha works out to `below.a`, so the covered area stays as it was.
    case Blend::Inside: return above * below.a + below * (1 - above.a);
    case Blend::Behind: return below + above * (1 - below.a);
    case Blend::Erase: return below * (1 - above.a);
    // The cap is the alpha that Over would give, so colour can't exceed alpha: 0.5 on 0.5 gives
    // 0.75, not 1.
    case Blend::Add: return glm::min(below + above, below.a + above.a * (1 - below.a));
    default: return above + below * (1 - above.a);
  }
}

}  // namespace

Mask AlphaOf(const Bitmap& bitmap) {
  return Mask(bitmap.area(), [&](int x, int y) { return bitmap.At(x, y).a; });
}

template <class T>
Plane<T> Blurred(const Plane<T>& plane, float radius) {
  if (radius <= 0) return plane;
  const Area area = plane.area().Grown(BlurReach(radius));
  // At least 1, the width at which BoxBlur leaves a line unchanged.
  const float width = std::hypot(radius, 1.0f);
  Plane<T> blurred(area, [&](int x, int y) { return plane.At(x, y); });
  for (int y = area.bottom; y < area.top; ++y) {
    BlurLine<T>(area.left, area.right, width, [&](int x) -> T& { return blurred(x, y); });
  }
  for (int x = area.left; x < area.right; ++x) {
    BlurLine<T>(area.bottom, area.top, width, [&](int y) -> T& { return blurred(x, y); });
  }
  return blurred;
}

// The template's body is in this file, so a further pixel type needs its own line here to link.
template Mask Blurred(const Mask&, float);
template Bitmap Blurred(const Bitmap&, float);

// A pixel on the edge says by its coverage how far the edge lies from its centre; each stamps a disc round that.
Mask Dilated(const Mask& mask, float by) {
  const int reach = CeilToInt(by) + 1;
  Mask dilated(mask.area().Grown(reach), [&](int x, int y) { return mask.At(x, y); });
  mask.area().ForEach([&](int x, int y) {
    const float coverage = mask.At(x, y);
    if (coverage < 0.1f) return;
    dilated(x, y) = std::max(dilated(x, y), Clamp01(by + coverage));
    // An inner pixel needs no disc, as those of the edge pixels reach further out. Testing `mask`
    // and not `dilated` keeps fresh stamps out of the decision.
    if (std::min({mask.At(x - 1, y), mask.At(x + 1, y), mask.At(x, y - 1), mask.At(x, y + 1)}) >= 0.5f) return;
    Area{x, y, x + 1, y + 1}.Grown(reach).ForEach([&](int to_x, int to_y) {
      // With `by` 3 and coverage 0.5, a pixel 2 away gets 1, one 3 away gets 0.5 and one 4 away
      // gets 0.
      const float stamp = Clamp01(by + coverage - Length(Vec2(to_x - x, to_y - y)));
      dilated(to_x, to_y) = std::max(dilated(to_x, to_y), stamp);
    });
  });
  return dilated;
}

Vec4 Graded(Vec4 pixel, const Layer& layer) {
  if (pixel.a <= 0) return Vec4(0);
  Vec3 color = Vec3(pixel) / pixel.a;
  if (layer.recolor) {
    // Black and white stay, and the middle grey becomes the colour.
    const float luma = glm::dot(color, kLuma);
    // A luma of 0.25 gives half of this colour, and 0.75 lies halfway from it to white.
    const Vec3 middle(layer.recolor->ToVec4());
    color = luma < 0.5f ? middle * (2 * luma) : glm::mix(middle, kOne, 2 * luma - 1);
  }
  color = glm::clamp(glm::mix(Vec3(glm::dot(color, kLuma)), color, layer.saturation), 0.0f, 1.0f);
  return Vec4(color, 1) * pixel.a * Premultiplied(layer.tint);
}

void AddBevel(Bitmap& bitmap, const Mask& coverage, const Bevel& bevel, float pixels_per_unit) {
  const float width = bevel.width * pixels_per_unit;
  const Mask height = Blurred(coverage, width);
  bitmap.area().ForEach([&](int x, int y) {
    const Vec2 downhill(height.At(x - 1, y) - height.At(x + 1, y), height.At(x, y - 1) - height.At(x, y + 1));
    const float facing = glm::dot(downhill, kTowardsLight) * width * 0.66f;  // About 1 at the very edge.
    Vec4& pixel = bitmap(x, y);
    // White and black are both premultiplied by the pixel's own alpha, so the bevel leaves the
    // shape's coverage alone.
    pixel = facing > 0 ? Lerp(pixel, Vec4(pixel.a), facing * bevel.light)
                       : Lerp(pixel, Vec4(0, 0, 0, pixel.a), -facing * bevel.shade);
  });
}

void Composite(Bitmap& below, const Bitmap& above, Blend blend) {
  below.area().Within(above.area()).ForEach([&](int x, int y) {
    below(x, y) = Blended(below(x, y), above.At(x, y), blend);
  });
}

}  // namespace pack::paint
