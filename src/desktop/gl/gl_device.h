// Draws with OpenGL ES 3. The screen is the context's own framebuffer, which needs neither depth nor samples.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "desktop/gl/smooth_surface.h"
#include "engine/render/graphics_device.h"

namespace desktop {

class GlDevice final : public engine::GraphicsDevice {
 public:
  // `open_context` runs before the first drawing, and makes a context current for the rest of the device's life.
  // Without `smoothing`, the driver's renderer decides it.
  explicit GlDevice(std::function<void()> open_context, std::optional<EdgeSmoothing> smoothing = std::nullopt);
  ~GlDevice() override;

  void Draw(std::span<const engine::DrawList> lists, const engine::RenderTexture* target) override;
  std::string ReadPixels(const engine::RenderTexture& source) override;

  int draw_calls() const override { return draw_calls_; }
  // How often pixels have been sent to the device.
  int uploads() const;

 private:
  struct Context;

  Context& Open();
  void DrawOne(const engine::DrawList& list, StillPicture* still = nullptr, ChangedPixels* changed = nullptr);

  std::function<void()> open_context_;
  std::optional<EdgeSmoothing> smoothing_;
  std::unique_ptr<Context> context_;
  int draw_calls_ = 0;
  int draw_calls_in_progress_ = 0;  // A texture's drawing counts here too, but the screen's alone is kept.
};

}  // namespace desktop
