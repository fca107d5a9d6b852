// Draws meshes with their materials, one call for each material slot.
#pragma once

#include <array>

#include "desktop/gl/texture_cache.h"
#include "engine/render/draw_list.h"
#include "engine/render/shader.h"

namespace desktop {

class MeshDrawer {
 public:
  explicit MeshDrawer(TextureCache& textures) : textures_(textures) {}

  void Tidy() { copies_.DropDead(); }
  // For a driver that fills pixels on threads of its own, which starts on them only once it is handed what was drawn.
  void HandOverBigMeshes(bool hands_over) { hands_over_ = hands_over; }
  // Returns the count of draw calls.
  int Draw(const engine::DrawList& list, const engine::DrawList::Solid& solid);
  // The corners of a box in the world that holds all that the mesh may draw.
  std::array<engine::Vec3, 8> CornersOf(const engine::DrawList::Solid& solid);

 private:
  struct Copy {
    GlTriangles triangles{3, 3, 3, 2, 4, 1, 1};
    std::vector<size_t> slot_starts;
    std::optional<uint32_t> revision;
    engine::Bounds bounds;  // Of its vertices.
  };

  const Copy& CopyOf(const engine::Geometry& geometry);
  const GlProgram& ProgramFor(const engine::Shader& shader);
  void SetProperties(const GlProgram& program, const engine::Material& material);

  TextureCache& textures_;
  MirrorMap<Copy> copies_;
  std::unordered_map<const engine::Shader*, GlProgram> programs_;
  bool hands_over_ = false;
};

}  // namespace desktop
