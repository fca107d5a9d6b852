/*
 * Copies what three cameras have rendered into the materials of the body and the head, on every
 * hundredth step and whenever the blend mode changes. Independently of that, it can lay one
 * texture over another on the CPU, using the blend mode last taken over in OnStart or OnStep.
 */
#include "pet/look/texture_factory.h"

#include "core/scene/components.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace mochi {
namespace {

constexpr uint32_t kFramesBetweenCopies = 100;

constexpr std::pair<std::string_view, std::string_view> kCopies[] = {
    {"ColorMergeCamera", "_MainTex"}, {"ColorFatnessCamera", "_BreedFatnessTex"}, {"ColorFurCamera", "_FurTex"}};

// Packs a colour as four bytes with the colour premultiplied by alpha: red 1 at alpha 0.2 gives
// 51, 0, 0, 51. Clamping comes first because blending can leave the range, and 1.5 would become
// 382, too much for a byte.
std::string AsPixel(Color color) {
  const float alpha = Clamp01(color.a);
  const auto byte = [](float channel) { return static_cast<char>(RoundToInt(channel * 255)); };
  return {byte(Clamp01(color.r) * alpha), byte(Clamp01(color.g) * alpha), byte(Clamp01(color.b) * alpha), byte(alpha)};
}

}  // namespace

REGISTER_COMPONENT(TextureFactory);

void TextureFactory::Describe(Description<TextureFactory>& d) { d.Field("mode", &TextureFactory::mode); }

Color TextureFactory::BlendColors(Color c1, Color c2, BlendMode blend_mode) {
  switch (blend_mode) {
    case BlendMode::Normal: return c2;
    case BlendMode::Additive: return c1 + c2;
    case BlendMode::Subtraction: return c1 - c2;
    case BlendMode::Multiply: return c1 * c2;
    case BlendMode::Subdivide: return Color::FromVec4(c1.ToVec4() / c2.ToVec4());
    case BlendMode::MaskAlpha: return c1.WithAlpha(c2.a);
    // Two channels of 0.5 give 1 - 0.5 * 0.5 = 0.75.
    case BlendMode::Screen: return kWhite - (kWhite - c1) * (kWhite - c2);
  }
  return c1;
}

Ref<Texture> TextureFactory::CombineTextures(const Texture& Background, const Texture& Overlay) const {
  const Ref<Texture> combined = New<Texture>(Background.width(), Background.height(), Background.pixels());
  // Negative when the overlay is the larger one. On a background 100 wide, an overlay of 60 starts
  // at 20 and covers 20 to 79; one of 140 starts at -20, so its columns 20 to 119 are used.
  const int left = (Background.width() - Overlay.width()) / 2, bottom = (Background.height() - Overlay.height()) / 2;
  for (int y = std::max(bottom, 0); y < std::min(bottom + Overlay.height(), Background.height()); ++y) {
    for (int x = std::max(left, 0); x < std::min(left + Overlay.width(), Background.width()); ++x) {
      const Color straight = Overlay.GetPixel(x - left, y - bottom);
      const Color over = straight * straight.a;
      combined->SetRegion(x, y, 1, 1, AsPixel(BlendColors(Background.GetPixel(x, y) * (1 - over.a), over, curMode)));
    }
  }
  return combined;
}

// The mode plays no part in the copying; a change of it only brings the next copy forward. The
// cameras and both parts are looked up by name each time.
void TextureFactory::ChangeMode() const {
  for (const auto& [camera, property] : kCopies) {
    const Ref<Texture> copy = EnsureComponent<Camera>(Scene::Find(camera))->target->ReadBack();
    for (const std::string_view part : {"body", "head"}) {
      EnsureComponent<Renderer>(Scene::Find(part))->material()->SetTexture(property, copy);
    }
  }
}

void TextureFactory::OnStep() {
  // The exchange stores the new mode while comparing the old one, so one change triggers one copy.
  if (std::exchange(curMode, mode) != mode) ChangeMode();
  if (++frameCounter % kFramesBetweenCopies == 0) ChangeMode();
}

}  // namespace mochi
