// Draws the particles of its object's system: among the sprites, or on a canvas in the object's turn.
#pragma once

#include "engine/render/renderer.h"

namespace engine {

class ParticleSystem;
class Sprite;

class ParticleRenderer : public Renderer {
 public:
  static void Describe(Description<ParticleRenderer>& d);

  Bounds bounds() const override;
  std::optional<DrawOrder> OrderIn(const View& view) const override;
  void Draw(DrawList& list) override;
  // With a canvas's look, whose transform is one of the world.
  void DrawWith(DrawList& list, const Brush& look) const;

  void OnCreate() override;

  // The material's main texture comes before it. With neither, a particle is a round dot.
  Ref<Sprite> sprite;
  bool additive = false;
  Ref<Material> trail_material;  // Without one, trails look like their particles.

 private:
  void DrawTrails(DrawList& list, Brush brush) const;
  void DrawQuads(DrawList& list, const Brush& look) const;

  Link<ParticleSystem> system_;
};

}  // namespace engine
