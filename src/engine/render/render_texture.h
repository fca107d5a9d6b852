// A texture that cameras draw into. Its picture stays with the graphics device until it is read back.
#pragma once

#include "engine/render/texture.h"

namespace engine {

class RenderTexture : public Texture {
 public:
  using Texture::Texture;

  // A new plain texture with what has been drawn. Without a graphics device it is clear.
  Ref<Texture> ReadBack() const;
};

}  // namespace engine
