/*
 * Copies what was drawn into a plain texture of the same size. The repeat setting is carried over
 * separately, as the constructor isn't given it.
 */
#include "engine/render/render_texture.h"

#include "engine/reflect/describe.h"
#include "engine/render/graphics_device.h"
#include "engine/services/service.h"

namespace engine {

REGISTER_ASSET(RenderTexture);

Ref<Texture> RenderTexture::ReadBack() const {
  GraphicsDevice* device = FindService<GraphicsDevice>();
  const Ref<Texture> copy = New<Texture>(width(), height(), device ? device->ReadPixels(*this) : "");
  copy->repeats = repeats;
  return copy;
}

}  // namespace engine
