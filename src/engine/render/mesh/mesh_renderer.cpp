/*
 * Links a mesh to the materials it is drawn with, and hands each filled slot to the draw list.
 * Setting a mesh also fills the gaps in the materials, while drawing is what makes the mesh build
 * its triangles.
 */
#include "engine/render/mesh/mesh_renderer.h"

#include "engine/reflect/describe.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh.h"

namespace engine {

REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Describe(Description<MeshRenderer>& d) {
  d.Extends<Renderer>();
  d.Property("mesh", &MeshRenderer::mesh_, &MeshRenderer::set_mesh);
  // Lets shapes be written straight into the renderer: the list is wrapped as the "shapes" field
  // of a new mesh, which is read in the usual way.
  d.Setter("shapes", [](MeshRenderer& self, const Value& shapes) {
    Value fields = Value::Map(shapes.where());
    fields.Set("shapes", shapes);
    self.set_mesh(ReadValue<Ref<Mesh>>(fields));
  });
  d.Shorthand("mesh");
}

void MeshRenderer::set_mesh(Ref<Mesh> mesh) {
  mesh_ = std::move(mesh);
  if (!mesh_) return;
  Materials filled = shared_materials();
  // The list only grows, so a mesh with fewer slots keeps the extra materials.
  filled.resize(std::max<size_t>(filled.size(), mesh_->slot_count()));
  for (Ref<Material>& material : filled) {
    if (!material) material = New<Material>();
  }
  set_materials(std::move(filled));
}

Bounds MeshRenderer::bounds() const {
  return (mesh_ ? mesh_->bounds() : Bounds()).Transformed(owner().local_to_world());
}

void MeshRenderer::Draw(DrawList& list) {
  if (mesh_) DrawGeometry(list, *mesh_->built().geometry);
}

void MeshRenderer::DrawGeometry(DrawList& list, const Geometry& geometry) const {
  const Materials& materials = shared_materials();
  // The two lists may differ in length, so only slots found in both are drawn.
  for (size_t slot = 0; slot < std::min(geometry.slots.size(), materials.size()); ++slot) {
    if (geometry.slots[slot].empty() || !materials[slot]) continue;
    list.AddMesh(geometry, static_cast<int>(slot), *materials[slot], owner().local_to_world());
  }
}

}  // namespace engine
