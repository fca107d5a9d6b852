/*
 * Turns a letter's coverage into a smaller picture of signed distances to its edge. The stencil
 * first finds distances along each row, at full resolution; a query then combines the rows near a
 * pixel into a true distance. The result takes one such query per block of pixels.
 */
#include "engine/ui/text/distance_field.h"

#include "engine/math/math.h"

namespace engine {
namespace {

// The bitmap cut at half coverage, with each pixel's distance along its row to the nearest pixel of the other kind.
class Stencil {
 public:
  // The margin stays outside, as `inside_` starts at zero. `across_` starts at the cap and takes
  // its length from `inside_`, which must be declared before it.
  Stencil(const GlyphBitmap& bitmap, glm::ivec2 size, int margin)
      : size_(size), reach_(margin + 1), inside_(size.x * size.y), across_(inside_.size(), reach_) {
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        inside_[Index(x + margin, y + margin)] = bitmap.coverage[y * bitmap.width + x] > 127;
      }
    }
    for (int y = 0; y < size.y; ++y) {
      // One pass carries distances rightwards and the next leftwards, so each pixel ends with the
      // nearer side's.
      for (int x = 1; x < size.x; ++x) Inherit(Index(x, y), Index(x - 1, y));
      for (int x = size.x - 2; x >= 0; --x) Inherit(Index(x, y), Index(x + 1, y));
    }
  }

  // Positive inside.
  float DistanceToEdge(int x, int y) const {
    const bool inside = inside_[Index(x, y)];
    int nearest = reach_ * reach_;
    for (int row = std::max(y - reach_, 0); row < std::min(y + reach_, size_.y); ++row) {
      // A pixel of the other kind is itself the target, 0 across.
      const int across = inside_[Index(x, row)] == inside ? across_[Index(x, row)] : 0;
      nearest = std::min(nearest, across * across + (row - y) * (row - y));
    }
    // The edge runs halfway between two pixels: neighbours of different kinds, 1 apart, get 0.5
    // and -0.5.
    return (std::sqrt(static_cast<float>(nearest)) - 0.5f) * (inside ? 1 : -1);
  }

 private:
  int Index(int x, int y) const { return y * size_.x + x; }

  void Inherit(int pixel, int neighbour) {
    across_[pixel] = inside_[pixel] == inside_[neighbour] ? std::min(across_[pixel], across_[neighbour] + 1) : 1;
  }

  glm::ivec2 size_;
  int reach_;
  std::vector<uint8_t> inside_;
  std::vector<int> across_;
};

}  // namespace

GlyphBitmap MakeDistanceField(const GlyphBitmap& bitmap, int reduction, int spread) {
  const int margin = spread * reduction;
  // Rounds up so that no pixel is cut off: 100 wide, with reduction 3 and spread 8, gives 34 + 16
  // = 50.
  const glm::ivec2 size = (glm::ivec2(bitmap.width, bitmap.height) + reduction - 1) / reduction + 2 * spread;
  const Stencil stencil(bitmap, size * reduction, margin);

  GlyphBitmap field{size.x, size.y, bitmap.left - margin, bitmap.bottom - margin};
  const int middle = reduction / 2;
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      const float distance = stencil.DistanceToEdge(x * reduction + middle, y * reduction + middle);
      field.coverage.push_back(ToInt<uint8_t>(128 + 127.5f * distance / margin));
    }
  }
  return field;
}

}  // namespace engine
