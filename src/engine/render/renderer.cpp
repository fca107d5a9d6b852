/*
 * Holds what drawn components have in common: their materials, their place in the drawing order
 * and their entry in the roster of drawables. Materials stay shared until materials() or
 * material() is called; Own then swaps in an instance and remembers it, so that later calls give
 * the same one. OnEnable and OnDisable add and remove the roster entry, and OrderIn tells each
 * view whether and where to draw.
 */
#include "engine/render/renderer.h"

#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace engine {

void Renderer::Describe(Description<Renderer>& d) {
  d.Field("materials", &Renderer::materials_);
  d.Field("sorting_layer", &Renderer::sorting_layer);
  d.Field("sorting_order", &Renderer::sorting_order);
  // Reading goes through the shared material and so makes no copy; writing takes an instance
  // first, so that other renderers keep their look.
  d.PropertyGroup(
      "material",
      [](Renderer& self, const std::string& name) {
        return self.shared_material() ? self.shared_material()->GetVector(name) : Vec4(0);
      },
      [](Renderer& self, const std::string& name, Vec4 value) {
        if (const Ref<Material> material = self.material()) material->SetVector(name, value);
      });
  d.AfterRead([](Renderer& self) { SortingLayerIndex(self.sorting_layer); });
}

const Renderer::Materials& Renderer::materials() {
  for (Ref<Material>& material : materials_) Own(material);
  return materials_;
}

Ref<Material> Renderer::material() {
  if (!materials_.empty()) Own(materials_.front());
  return shared_material();
}

void Renderer::set_material(Ref<Material> material) {
  if (materials_.empty()) materials_.emplace_back();
  materials_.front() = std::move(material);
}

void Renderer::Own(Ref<Material>& material) {
  // An instance that another renderer made isn't in this list, so it is copied again here.
  if (!material || std::ranges::count(instances_, material.identity(), &Link<Material>::identity)) return;
  material = material->MakeInstance();
  std::erase_if(instances_, [](const Link<Material>& instance) { return !instance; });
  instances_.emplace_back(material);
}

std::optional<DrawOrder> Renderer::OrderIn(const View& view) const {
  // The camera and layer are tested first, which spares working out the bounds of what they rule
  // out.
  if (!view.camera || !view.camera->SeesLayer(owner().layer()) || !view.Sees(bounds())) return std::nullopt;
  return DrawOrder{SortingLayerIndex(sorting_layer), sorting_order, owner().position(), &owner()};
}

void Renderer::OnEnable() { Roster<Drawable>::Add(this); }
void Renderer::OnDisable() { Roster<Drawable>::Remove(this); }

Brush Renderer::MakeBrush() const {
  Brush brush{.transform = owner().local_to_world()};
  if (const Ref<Material> material = shared_material()) brush.Apply(*material);
  return brush;
}

}  // namespace engine
