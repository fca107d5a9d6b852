// Cuts a mesh's parts into triangles, and gives each vertex its colour, shade, bones and blend shapes.
#pragma once

#include <span>

#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/part.h"

namespace engine {

class MeshBuilder {
 public:
  explicit MeshBuilder(const Mesh& mesh);

  BuiltMesh Build();

 private:
  using Parts = std::span<const MeshPart* const>;
  // How much of a vertex belongs to a part.
  struct Share {
    const MeshPart* part;
    float weight;
  };

  void AddSurface(const Surface& surface, Parts parts);
  void ShareOut(Vec3 point, Parts parts);
  MeshVertex MakeVertex(const SurfacePoint& point, Parts parts) const;
  float Openness(const SurfacePoint& point, Parts own) const;
  BoneWeights WeighBones(Vec3 point) const;
  void AddBlendOffsets(uint32_t vertex, Vec3 point);

  const Mesh& mesh_;
  float crease_;
  std::vector<const MeshPart*> paints_;
  std::vector<const MeshPart*> shade_casters_;
  std::vector<Share> shares_;  // Of the vertex in hand.
  BuiltMesh built_;
};

}  // namespace engine
