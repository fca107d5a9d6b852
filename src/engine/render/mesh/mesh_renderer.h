// Shows a mesh, with one material for each of its slots.
#pragma once

#include "engine/render/renderer.h"

namespace engine {

class Geometry;
class Mesh;

class MeshRenderer : public Renderer {
 public:
  static void Describe(Description<MeshRenderer>& d);

  const Ref<Mesh>& mesh() const { return mesh_; }
  // Slots that have no material get a plain lit one.
  void set_mesh(Ref<Mesh> mesh);

  Bounds bounds() const override;
  void Draw(DrawList& list) override;

 protected:
  void DrawGeometry(DrawList& list, const Geometry& geometry) const;

 private:
  Ref<Mesh> mesh_;
};

}  // namespace engine
