/*
 * Holds pixels and stamps each change with a number from one counter that all textures share.
 * `SetPixels` stamps every row and `SetRegion` only those it writes; `RowsChangedSince` compares
 * the stamps with the caller's revision. A texture that is read from a description passes through
 * `SetPixels` too, for its size check and stamps.
 */
#include "engine/render/texture.h"

#include "engine/reflect/describe.h"

namespace engine {
namespace {

uint64_t last_revision = 0;

}  // namespace

REGISTER_ASSET(Texture);

void Texture::Describe(Description<Texture>& d) {
  d.Field("width", &Texture::width_).Required();
  d.Field("height", &Texture::height_).Required();
  d.Field("pixels", &Texture::pixels_);
  d.Field("repeats", &Texture::repeats);
  d.AfterRead([](Texture& texture) { texture.SetPixels(texture.width_, texture.height_, std::move(texture.pixels_)); });
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kClear;
  const auto* bytes = reinterpret_cast<const uint8_t*>(pixels_.data()) + (static_cast<size_t>(y) * width_ + x) * 4;
  const Color color = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  // Undoes the premultiplying: a red of 64 at an alpha of 128 gives about 0.5. An alpha of 0 would
  // divide by zero.
  return color.a > 0 ? (color * (1 / color.a)).WithAlpha(color.a) : kClear;
}

void Texture::SetPixels(int width, int height, std::string pixels) {
  const size_t size = static_cast<size_t>(width) * height * 4;
  if (width <= 0 || height <= 0 || (!pixels.empty() && pixels.size() != size)) {
    throw Exception(fmt::format("A texture of {} x {} can't be made of {} bytes", width, height, pixels.size()));
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  // Fills with zeros, which is clear, when no pixels were given.
  pixels_.resize(size);
  revision_ = ++last_revision;
  row_revisions_.assign(height, revision_);
}

void Texture::SetRegion(int x, int y, int width, int height, std::string_view pixels) {
  // Subtracts from the texture's size because `x + width` could overflow.
  const bool is_inside = std::min({x, y, width, height}) >= 0 && width <= width_ - x && height <= height_ - y;
  const size_t stride = static_cast<size_t>(width) * 4;
  if (!is_inside || pixels.size() != stride * height) {
    throw Exception(fmt::format("{} bytes can't fill {} x {} at ({}, {}) of a texture of {} x {}", pixels.size(), width,
                                height, x, y, width_, height_));
  }
  revision_ = ++last_revision;
  for (int row = 0; row < height; ++row) {
    pixels.copy(&pixels_[(static_cast<size_t>(y + row) * width_ + x) * 4], stride, row * stride);
    row_revisions_[y + row] = revision_;
  }
}

// One span, with unchanged rows between: stamps 5, 9, 5, 9 asked since 5 give {1, 3}.
std::pair<int, int> Texture::RowsChangedSince(uint64_t revision) const {
  int first = 0, end = height_;
  while (first < end && row_revisions_[first] <= revision) ++first;
  while (end > first && row_revisions_[end - 1] <= revision) --end;
  return {first, end - first};
}

}  // namespace engine
