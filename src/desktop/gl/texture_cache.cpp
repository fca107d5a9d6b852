/*
 * Copies textures to the device when they are first asked for and again when their revision moves
 * on. A small sprite that has not changed gets a place in one shared atlas; the rest get a GL
 * texture of their own, to which Place falls back through Whole. Room in the atlas is handed out
 * shelf by shelf and comes back only when Tidy empties it all, so a place must not be kept across
 * a Tidy.
 */
#include "desktop/gl/texture_cache.h"

#include "engine/render/render_texture.h"

namespace desktop {
namespace {

using namespace engine;

constexpr int kAtlasSide = 2048;
constexpr int kLargestInAtlas = 256;
constexpr int kAtlasLevels = 3;
constexpr int kGutter = 1 << (kAtlasLevels - 1);  // One pixel at the smallest level.
// A scene that needs more than the atlas holds must not refill it in every frame.
constexpr int kFramesBetweenRefills = 600;

using Pixels = std::vector<glm::u8vec4>;

// Works on whichever texture is bound. The mipmap filter is set only where smaller levels exist:
// without them GL counts the texture as incomplete and does not sample its pixels.
void SetSampling(bool mipmaps, bool repeats) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
    glTexParameteri(GL_TEXTURE_2D, axis, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  }
}

// The texture inside a gutter, into which its edges stretch on.
Pixels Padded(const Texture& texture, glm::ivec2 size) {
  const auto* source = reinterpret_cast<const glm::u8vec4*>(texture.pixels().data());
  Pixels padded(static_cast<size_t>(size.x) * size.y);
  for (int y = 0; y < size.y; ++y) {
    // With a gutter of 4, a texture 10 wide is padded to 20: columns 0 to 3 repeat its first
    // pixel, 4 to 13 hold the texture, and 14 to 19 repeat its last.
    const glm::u8vec4* row = source + Clamp(y - kGutter, 0, texture.height() - 1) * texture.width();
    for (int x = 0; x < size.x; ++x) padded[y * size.x + x] = row[Clamp(x - kGutter, 0, texture.width() - 1)];
  }
  return padded;
}

Pixels Halved(const Pixels& pixels, glm::ivec2 size) {
  Pixels half;
  half.reserve(pixels.size() / 4);
  for (int y = 0; y < size.y; y += 2) {
    for (int x = 0; x < size.x; x += 2) {
      const auto at = [&](int dx, int dy) { return glm::ivec4(pixels[(y + dy) * size.x + x + dx]); };
      // Summed as ints, as four channels of 255 would wrap in a byte. The 2 rounds to nearest: a
      // sum of 3 gives 1, not 0. Both sides must be even, or a pixel outside the image is read.
      half.emplace_back((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4);
    }
  }
  return half;
}

}  // namespace

bool IsDrawnInto(const Texture* texture) { return dynamic_cast<const RenderTexture*>(texture) != nullptr; }

TextureCache::TextureCache() : white_(New<Texture>(1, 1, "\xFF\xFF\xFF\xFF")) {
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glTexStorage2D(GL_TEXTURE_2D, kAtlasLevels, GL_RGBA8, kAtlasSide, kAtlasSide);
  SetSampling(true, false);
}

void TextureCache::Tidy() {
  copies_.DropDead();
  cells_.DropDead();
  // The count stops at 600, so an atlas that first overflows after a long quiet is emptied at the
  // next Tidy.
  frames_since_emptied_ = std::min(frames_since_emptied_ + 1, kFramesBetweenRefills);
  if (!overflowed_ || frames_since_emptied_ < kFramesBetweenRefills) return;
  // Place then finds revision 0 for every texture and tries each afresh, even one that had moved
  // out or had not fitted.
  cells_.Clear();
  shelves_.clear();
  overflowed_ = false;
  frames_since_emptied_ = 0;
}

GLuint TextureCache::Whole(const Texture* texture) {
  if (!texture) texture = white_.get();
  Copy& copy = copies_[*texture];
  if (copy.revision != texture->revision()) Upload(*texture, copy);
  return copy.name;
}

TexturePlace TextureCache::Place(const Texture& texture) {
  Cell& cell = cells_[texture];
  if (cell.revision != texture.revision()) {
    // One that has changed once will change again, and so moves out.
    const bool suits = cell.revision == 0 && texture.mipmaps && !texture.repeats && !IsDrawnInto(&texture) &&
                       std::max(texture.width(), texture.height()) <= kLargestInAtlas;
    // A refusal is stored with the revision too, so that a texture that did not fit is not tried
    // again in every frame.
    cell = {suits ? AddToAtlas(texture) : std::nullopt, texture.revision()};
  }
  return cell.uv ? TexturePlace{atlas_, *cell.uv} : TexturePlace{Whole(&texture)};
}

void TextureCache::Upload(const Texture& texture, Copy& copy) {
  const glm::ivec2 size(texture.width(), texture.height());
  const bool mipmaps = texture.mipmaps && !IsDrawnInto(&texture);
  glBindTexture(GL_TEXTURE_2D, copy.name);
  if (copy.size == size) {
    // Must be asked before the copy's revision is overwritten below. Whole rows are sent: row 10
    // of a texture 64 wide starts 2560 bytes in.
    const auto [first, count] = texture.RowsChangedSince(copy.revision);
    const char* rows = texture.pixels().data() + static_cast<size_t>(first) * size.x * 4;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, size.x, count, GL_RGBA, GL_UNSIGNED_BYTE, rows);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
  }
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  SetSampling(mipmaps, texture.repeats);
  copy.size = size;
  copy.revision = texture.revision();
  ++uploads_;
}

std::optional<Rect> TextureCache::AddToAtlas(const Texture& texture) {
  // Adds a gutter on both sides and rounds up to a multiple of 4, so 10 becomes 20. Corners are
  // then multiples of 4 as well, and sizes and corners halve evenly down to the last level.
  const glm::ivec2 size = (glm::ivec2(texture.size()) + 3 * kGutter - 1) / kGutter * kGutter;
  const std::optional<glm::ivec2> corner = Reserve(size);
  overflowed_ |= !corner;
  if (!corner) return std::nullopt;

  glBindTexture(GL_TEXTURE_2D, atlas_);
  Pixels pixels = Padded(texture, size);
  for (int level = 0; level < kAtlasLevels; ++level) {
    if (level > 0) pixels = Halved(pixels, size >> (level - 1));
    glTexSubImage2D(GL_TEXTURE_2D, level, corner->x >> level, corner->y >> level, size.x >> level, size.y >> level,
                    GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  }
  ++uploads_;
  return Rect::FromSize(Vec2(*corner + kGutter) / Vec2(kAtlasSide), texture.size() / Vec2(kAtlasSide));
}

// A shelf takes what fills at least two thirds of its height, so that low sprites do not waste a
// high one: a shelf of 48 takes heights from 32 to 48. Otherwise a new shelf opens below the last.
std::optional<glm::ivec2> TextureCache::Reserve(glm::ivec2 size) {
  auto shelf = std::ranges::find_if(shelves_, [&](const Shelf& shelf) {
    return size.y <= shelf.height && size.y * 3 >= shelf.height * 2 && shelf.filled + size.x <= kAtlasSide;
  });
  if (shelf == shelves_.end()) {
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (top + size.y > kAtlasSide) return std::nullopt;
    shelf = shelves_.insert(shelf, {top, size.y, 0});
  }
  return glm::ivec2(std::exchange(shelf->filled, shelf->filled + size.x), shelf->y);
}

}  // namespace desktop
