// A model made of smooth shapes. Its triangles are worked out when they are first needed, so an unseen one is cheap.
#pragma once

#include <memory>

#include "engine/assets/asset.h"
#include "engine/math/shapes.h"
#include "engine/reflect/codec.h"
#include "engine/render/mesh/geometry.h"

namespace engine {

class MeshPart;
struct Shape;
struct ShapeChange;

// The bones that move one vertex, as indices into Mesh::bones. The weights fall, and add up to 1.
struct BoneWeights {
  std::array<uint16_t, 4> bones{};
  Vec4 weights{1, 0, 0, 0};
};

struct MeshBone {
  std::string name;
  std::optional<Bounds> bounds;  // Of what it moves.
};

struct BuiltMesh {
  Ref<Geometry> geometry;
  std::vector<BoneWeights> skin;                             // For each vertex.
  std::vector<OrderedEntries<uint32_t, Vec3>> blend_shapes;  // The vertices that each moves, and how far.
};

class Mesh : public Asset {
 public:
  static void Describe(Description<Mesh>& d);

  Mesh();
  ~Mesh() override;

  const Bounds& bounds() const { return bounds_; }
  int slot_count() const { return slot_count_; }
  // The first has no name, and stands for the mesh's own object.
  const std::vector<MeshBone>& bones() const { return bones_; }
  int blend_shape_count() const;
  // -1 when there is none.
  int FindBlendShape(std::string_view name) const;

  const BuiltMesh& built() const;

 private:
  friend class MeshBuilder;

  void Prepare();
  void AddToBone(const std::string& name, const Bounds& bounds);
  void CheckBlendShapes() const;

  std::vector<Shape> shapes_;
  OrderedEntries<std::string, OrderedEntries<std::string, ShapeChange>> blend_shapes_;
  std::vector<std::string> sides_;
  std::optional<float> crease_;  // How far the shade reaches where shapes meet.
  std::optional<float> cell_;    // The size of a melted skin's triangles.
  bool floor_ = false;           // It stands on y = 0, which shades it too.

  std::vector<MeshPart> parts_;
  Bounds bounds_;
  int slot_count_ = 0;
  std::vector<MeshBone> bones_;
  mutable std::optional<BuiltMesh> built_;
};

}  // namespace engine
