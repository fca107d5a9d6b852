// Shows a mesh that follows its bones and blend shapes.
#pragma once

#include <span>

#include "engine/render/mesh/mesh_renderer.h"

namespace engine {

class SkinnedMeshRenderer : public MeshRenderer {
 public:
  struct Joint {
    Link<SceneObject> bone;
    Mat4 mesh_to_bone{1};
  };

  static void Describe(Description<SkinnedMeshRenderer>& d);

  // Finds the mesh's bones by name, each the nearest to this object, and takes their pose now as the one that the mesh
  // is written in. A template does this as it loads. Throws when one is missing.
  void Bind();
  // A joint may be handed to another bone that is posed alike. The first is this object's own.
  std::span<Joint> joints() { return joints_; }

  // Weights run from 0 to 1. An index that the mesh lacks reads as 0 and can't be set.
  int blend_shape_count() const;
  int FindBlendShape(std::string_view name) const;
  float blend_shape_weight(int index) const;
  void SetBlendShapeWeight(int index, float weight);

  // The mesh as it is posed now, in this object's space. It must have one.
  const Geometry& Posed();

  Bounds bounds() const override;
  void Draw(DrawList& list) override;

 private:
  Mat4 MeshToWorld(size_t bone) const;
  void Deform();

  std::vector<Joint> joints_;
  std::vector<float> weights_;

  Ref<Geometry> posed_;
  Link<Mesh> posed_mesh_;
  std::vector<Mat4> posed_bones_;
  std::vector<float> posed_weights_;
};

}  // namespace engine
