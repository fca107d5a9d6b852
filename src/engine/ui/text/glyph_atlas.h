// The distance fields of the letters shown so far. Each is rasterised once, and serves every size.
#pragma once

#include <unordered_map>

#include "engine/math/shapes.h"
#include "engine/render/texture.h"

namespace engine {

class GlyphAtlas {
 public:
  struct Entry {
    Ref<Texture> page;  // Unset for a letter with nothing to draw.
    Rect uv;
    Rect rect;  // From the pen on the baseline, in fractions of the font size.
  };

  // How far the field falls over a distance of one font size.
  static const float kSlope;

  static GlyphAtlas& instance();

  const Entry& Get(char32_t letter);
  size_t rasterised_count() const { return entries_.size(); }

 private:
  Entry Rasterise(char32_t letter);
  glm::ivec2 Allocate(glm::ivec2 size);

  std::unordered_map<char32_t, Entry> entries_;
  Ref<Texture> page_;
  glm::ivec2 cursor_{0};
  int shelf_height_ = 0;
};

}  // namespace engine
