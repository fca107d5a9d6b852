#include "engine/render/texture.h"

#include "engine/reflect/describe.h"

namespace engine {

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
  return color.a > 0 ? (color * (1 / color.a)).WithAlpha(color.a) : kClear;
}

void Texture::SetPixels(int width, int height, std::string pixels) {
  const size_t size = static_cast<size_t>(width) * height * 4;
  if (width <= 0 || height <= 0 || (!pixels.empty() && pixels.size() != size)) {
    throw Exception(fmt::format("A texture of {} x {} can't be made of {} bytes", width, height, pixels.size()));
  }
  static uint64_t last_revision = 0;
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  pixels_.resize(size);
  revision_ = ++last_revision;
}

}  // namespace engine
