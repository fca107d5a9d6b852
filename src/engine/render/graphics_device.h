// The service that turns draw lists into pixels. The game runs without one, unseen.
#pragma once

#include <span>
#include <string>

namespace engine {

class DrawList;
class RenderTexture;

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;

  // Draws the lists one over the other, into a texture or, given none, to the screen.
  virtual void Draw(std::span<const DrawList> lists, const RenderTexture* target) = 0;
  // In the form of Texture::pixels.
  virtual std::string ReadPixels(const RenderTexture& source) = 0;
  // Of the last Draw to the screen, so that a scene's cost can be shown and measured.
  virtual int draw_calls() const = 0;
};

}  // namespace engine
