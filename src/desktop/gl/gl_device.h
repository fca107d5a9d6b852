// Draws with OpenGL ES 3. Its context must be current from its making to its end.
#pragma once

#include <memory>

#include "engine/render/graphics_device.h"

namespace desktop {

class GlDevice final : public engine::GraphicsDevice {
 public:
  // The screen is the context's own framebuffer, which needs neither depth nor samples.
  GlDevice();
  ~GlDevice() override;

  void Draw(std::span<const engine::DrawList> lists, const engine::RenderTexture* target) override;
  std::string ReadPixels(const engine::RenderTexture& source) override;

  // Of the last Draw.
  int draw_calls() const;
  // Of textures' pixels, since it was made.
  int uploads() const;

 private:
  class Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace desktop
