// Keeps the device's copies of textures up to date. Small sprites share an atlas, so that they batch.
#pragma once

#include "desktop/gl/gl_objects.h"
#include "desktop/gl/mirror_map.h"
#include "engine/math/shapes.h"
#include "engine/render/texture.h"

namespace desktop {

// Whether a camera draws into it, which changes it with no revision of its own.
bool IsDrawnInto(const engine::Texture* texture);

struct TexturePlace {
  GLuint name = 0;
  engine::Rect uv{{0, 0}, {1, 1}};
};

// Any of these may change which texture is bound.
class TextureCache {
 public:
  TextureCache();

  // Between frames: frees what is gone, and empties an atlas that has overflowed.
  void Tidy();

  // A texture to itself. Null gives plain white.
  GLuint Whole(const engine::Texture* texture);
  // In the atlas, where it suits that and fits.
  TexturePlace Place(const engine::Texture& texture);

  int uploads() const { return uploads_; }

 private:
  struct Copy {
    GlTexture name;
    glm::ivec2 size{0};
    uint64_t revision = 0;
  };
  struct Cell {
    std::optional<engine::Rect> uv;
    uint64_t revision = 0;
  };
  struct Shelf {
    int y;
    int height;
    int filled;
  };

  void Upload(const engine::Texture& texture, Copy& copy);
  std::optional<engine::Rect> AddToAtlas(const engine::Texture& texture);
  std::optional<glm::ivec2> Reserve(glm::ivec2 size);

  engine::Ref<engine::Texture> white_;
  MirrorMap<Copy> copies_;
  GlTexture atlas_;
  MirrorMap<Cell> cells_;
  std::vector<Shelf> shelves_;
  bool overflowed_ = false;
  int frames_since_emptied_ = 0;
  int uploads_ = 0;
};

}  // namespace desktop
