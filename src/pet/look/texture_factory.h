// For a scene in which coats are authored: it keeps copying three cameras' pictures onto the cat, and blends pictures.
#pragma once

#include "core/prelude.h"

namespace engine {
class Texture;
}

namespace mochi {

NAMED_ENUM(BlendMode, Normal, Additive, Subtraction, Multiply, Subdivide, MaskAlpha, Screen);

class TextureFactory : public Component {
 public:
  static void Describe(Description<TextureFactory>& d);

  // On all four channels, with no clamping.
  static Color BlendColors(Color c1, Color c2, BlendMode blend_mode);
  // The overlay goes on the middle of the background, and is cut to it.
  Ref<Texture> CombineTextures(const Texture& Background, const Texture& Overlay) const;
  void ChangeMode() const;

  void OnStart() override { curMode = mode; }
  void OnStep() override;

  BlendMode mode = BlendMode::Normal;

 private:
  BlendMode curMode = BlendMode::Normal;
  uint32_t frameCounter = 0;
};

}  // namespace mochi
