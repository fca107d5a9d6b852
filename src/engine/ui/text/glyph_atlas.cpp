/*
 * Makes each letter's distance field on first request, packs it into a texture page and remembers
 * where it lies. Letters fill a page in shelves, left to right and then upwards in y, and a full
 * page is followed by a new one.
 */
#include "engine/ui/text/glyph_atlas.h"

#include "engine/services/service.h"
#include "engine/ui/text/distance_field.h"

namespace engine {
namespace {

constexpr int kPageSize = 1024;
constexpr int kReduction = 3;
constexpr int kSpread = 8;  // Room for the thickest outline.

}  // namespace

// Half the range falls over 8 * 3 = 24 bitmap pixels; a font size of 144 is six times that, so 3.
const float GlyphAtlas::kSlope = 0.5f * Font::kBitmapSize / (kSpread * kReduction);

GlyphAtlas& GlyphAtlas::instance() { return Immortal<GlyphAtlas>(); }

const GlyphAtlas::Entry& GlyphAtlas::Get(char32_t letter) {
  const auto found = entries_.find(letter);
  // References stay good as letters are added, since an unordered_map doesn't move its elements.
  return found != entries_.end() ? found->second : entries_.emplace(letter, Rasterise(letter)).first->second;
}

GlyphAtlas::Entry GlyphAtlas::Rasterise(char32_t letter) {
  const GlyphBitmap bitmap = Service<Font>().Rasterise(letter);
  // The empty entry is stored too, so a blank letter isn't rasterised again.
  if (bitmap.coverage.empty()) return {};
  const GlyphBitmap field = MakeDistanceField(bitmap, kReduction, kSpread);

  std::string pixels;
  for (const uint8_t distance : field.coverage) pixels.append(4, static_cast<char>(distance));
  const glm::ivec2 size(field.width, field.height);
  const glm::ivec2 place = Allocate(size);
  page_->SetRegion(place.x, place.y, size.x, size.y, pixels);

  constexpr float kEm = Font::kBitmapSize;
  return {.page = page_,
          .uv = Rect::FromSize(Vec2(place) / page_->size(), Vec2(size) / page_->size()),
          .rect = Rect::FromSize(Vec2(field.left, field.bottom) / kEm, Vec2(size * kReduction) / kEm)};
}

glm::ivec2 GlyphAtlas::Allocate(glm::ivec2 size) {
  if (cursor_.x + size.x > kPageSize) cursor_ = {0, cursor_.y + std::exchange(shelf_height_, 0)};
  if (!page_ || cursor_.y + size.y > kPageSize) {
    // Entries on the old page keep it alive through their own references.
    page_ = New<Texture>(kPageSize, kPageSize);
    page_->mipmaps = false;
    cursor_ = {0, 0};
  }
  shelf_height_ = std::max(shelf_height_, size.y);
  return std::exchange(cursor_, cursor_ + glm::ivec2(size.x, 0));
}

}  // namespace engine
