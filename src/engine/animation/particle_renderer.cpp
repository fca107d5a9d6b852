/*
 * Draws the living particles of the ParticleSystem on the same object as camera-facing quads or
 * dots, with ribbons for their trails. Draw and a canvas both end in DrawWith, which builds one
 * brush from the look and the material and passes it to the trails and then the quads. Nothing
 * about the particles is stored here: positions, sizes and colours are asked of the system anew
 * through QuadOf and TrailOf.
 */
#include "engine/animation/particle_renderer.h"

#include "engine/animation/particle_system.h"
#include "engine/reflect/describe.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

constexpr float kTrailSoftness = 0.6f;

Ref<Texture> MainTextureOf(const Ref<Material>& material) {
  return material ? material->GetTexture(Material::kMainTexture) : nullptr;
}

// Places a particle of size 1 so that it faces the viewer. A stretched one points its x axis along its way.
Mat4 TransformOf(ParticleQuad quad, float stretch, const View& view) {
  // The velocity is turned into the view's axes and its depth dropped, so a particle flying
  // straight at the viewer is not lengthened. The angle of travel replaces the particle's own. A
  // speed of 4 across the view with a stretch of 0.1 adds 0.4 to the length.
  if (stretch > 0) {
    const Vec2 way = Inverse(view.rotation) * quad.velocity;
    quad.angle = std::atan2(way.y, way.x) * kRadToDeg;
    quad.size.x += Length(way) * stretch;
  }
  return Compose(quad.center, view.rotation * AngleAxis(quad.angle, kForward), {quad.size, 1});
}

}  // namespace

REGISTER_COMPONENT(ParticleRenderer);

void ParticleRenderer::Describe(Description<ParticleRenderer>& d) {
  d.Extends<Renderer>();
  d.Field("sprite", &ParticleRenderer::sprite);
  d.Field("additive", &ParticleRenderer::additive);
  d.Field("trail_material", &ParticleRenderer::trail_material);
  d.Shorthand("sprite");
}

void ParticleRenderer::OnCreate() { system_ = GetComponent<ParticleSystem>(); }

Bounds ParticleRenderer::bounds() const {
  Bounds bounds{owner().position(), kZero};
  for (int i = 0; system_ && i < system_->particle_count(); ++i) {
    const ParticleQuad quad = system_->QuadOf(i);
    // The quad's diagonal covers it at whatever angle it is drawn: 3 by 4 gives 5. The stretch is
    // added from the full speed, which is at least what the view shows of it.
    bounds.Encapsulate({quad.center, Vec3(Length(quad.size) + Length(quad.velocity) * system_->stretch)});
    for (const Vec3& point : system_->TrailOf(i)) bounds.Encapsulate(point);
  }
  return bounds;
}

std::optional<DrawOrder> ParticleRenderer::OrderIn(const View& view) const {
  // On a canvas it takes no place among the other renderers, or it would be drawn there as well as
  // through DrawWith.
  if (!system_ || system_->particle_count() == 0 || Canvas::RootOf(owner())) return std::nullopt;
  return Renderer::OrderIn(view);
}

void ParticleRenderer::Draw(DrawList& list) { DrawWith(list, {}); }

void ParticleRenderer::DrawWith(DrawList& list, const Brush& look) const {
  if (!system_) return;
  Brush brush = look;
  brush.additive = additive;
  if (const Ref<Material> material = shared_material()) brush.Apply(*material);
  // Trails go first, so that particles lie over them. With a material of their own they start from
  // the bare look, so neither the particles' material nor `additive` reaches them.
  if (system_->trail > 0) DrawTrails(list, trail_material ? look : brush);
  DrawQuads(list, brush);
}

void ParticleRenderer::DrawTrails(DrawList& list, Brush brush) const {
  if (trail_material) brush.Apply(*trail_material);
  const Ref<Texture> texture = MainTextureOf(trail_material);
  // One place more than the marks, for the particle itself at the head.
  std::array<RibbonPoint, ParticleSystem::kTrailPoints + 1> ribbon;
  for (int i = 0; i < system_->particle_count(); ++i) {
    const ParticleQuad quad = system_->QuadOf(i);
    const std::span<const Vec3> trail = system_->TrailOf(i);
    size_t count = 0;
    ribbon[count++] = {quad.center, quad.size.x, quad.color};
    for (size_t mark = 0; mark < trail.size(); ++mark) {
      // A mark made this frame lies exactly at the particle's centre, and a ribbon gets no
      // direction from two equal points.
      if (Approximately(trail[mark], ribbon[count - 1].position)) continue;
      // Width and opacity fall evenly to nothing at the oldest mark: four marks keep 0.75, 0.5,
      // 0.25 and 0. Skipped marks still count, so the taper does not jump.
      const float left = 1 - static_cast<float>(mark + 1) / trail.size();
      ribbon[count++] = {trail[mark], quad.size.x * left, quad.color.WithAlpha(quad.color.a * left)};
    }
    list.AddRibbon(brush, std::span(ribbon).first(count), texture.get(), kTrailSoftness);
  }
}

void ParticleRenderer::DrawQuads(DrawList& list, const Brush& look) const {
  Ref<Texture> texture = MainTextureOf(shared_material());
  if (!texture && sprite) texture = sprite->texture;
  const Vec2 shape = texture ? Vec2(texture->size()) : Vec2(1);
  // The longer side becomes 1 and the other keeps its proportion: 200 by 100 gives 1 by 0.5. The 1
  // in the maximum keeps the divisor above zero.
  const Rect rect = Rect::FromCenter({0, 0}, shape / std::max({shape.x, shape.y, 1.0f}));

  Brush brush = look;
  for (int i = 0; i < system_->particle_count(); ++i) {
    const ParticleQuad quad = system_->QuadOf(i);
    brush.transform = look.transform * TransformOf(quad, system_->stretch, list.view());
    brush.tint = look.tint * quad.color;
    if (texture) {
      list.AddQuad(brush, rect, texture.get());
    } else {
      // Corners of half the side turn the unit square into a disc.
      list.AddBox(brush, {.rect = rect, .radius = Vec4(0.5f)});
    }
  }
}

}  // namespace engine
