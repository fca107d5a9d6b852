// The base of the components that draw their object, for the cameras that see its layer.
#pragma once

#include <string>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/scene/component.h"

namespace engine {

class Material;
struct Brush;

class Renderer : public Component, public Drawable {
 public:
  using Materials = std::vector<Ref<Material>>;

  static void Describe(Description<Renderer>& d);

  // The materials as they are, which other renderers may share.
  const Materials& shared_materials() const { return materials_; }
  Ref<Material> shared_material() const { return materials_.empty() ? nullptr : materials_.front(); }
  // These first replace each shared one with a copy for this renderer alone.
  const Materials& materials();
  Ref<Material> material();
  void set_materials(Materials materials) { materials_ = std::move(materials); }
  // Replaces the first.
  void set_material(Ref<Material> material);

  // In the world.
  virtual Bounds bounds() const = 0;

  std::optional<DrawOrder> OrderIn(const View& view) const override;
  void OnEnable() override;
  void OnDisable() override;

  std::string sorting_layer = "Default";
  int sorting_order = 0;

 protected:
  // For flat things: the object's transform, and what the first material lends.
  Brush MakeBrush() const;

 private:
  void Own(Ref<Material>& material);

  Materials materials_;
  std::vector<Link<Material>> instances_;
};

}  // namespace engine
