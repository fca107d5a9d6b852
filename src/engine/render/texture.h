// A picture in memory: RGBA bytes with premultiplied alpha, row 0 at the bottom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/color.h"

namespace engine {

class Texture : public Asset {
 public:
  static void Describe(Description<Texture>& d);

  Texture() = default;
  // Clear when there are no pixels.
  Texture(int width, int height, std::string pixels = {}) { SetPixels(width, height, std::move(pixels)); }

  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return {width_, height_}; }
  const std::string& pixels() const { return pixels_; }

  // With straight alpha. Outside the picture it is clear.
  Color GetPixel(int x, int y) const;
  // Throws when the pixels do not fit the size.
  void SetPixels(int width, int height, std::string pixels = {});
  // Overwrites a part of it. Throws when the part reaches outside, or the pixels do not fit.
  void SetRegion(int x, int y, int width, int height, std::string_view pixels);

  // Differs from texture to texture and changes with the pixels, so a back end knows when to upload them.
  uint64_t revision() const { return revision_; }
  // The first row and the count of rows that may differ from an earlier revision.
  std::pair<int, int> RowsChangedSince(uint64_t revision) const;

  bool repeats = false;  // Otherwise its edge stretches on.
  bool mipmaps = true;   // Without them it is cheaper to change, and rougher when shown small.

 private:
  int width_ = 0;
  int height_ = 0;
  std::string pixels_;
  uint64_t revision_ = 0;
  std::vector<uint64_t> row_revisions_;
};

}  // namespace engine
