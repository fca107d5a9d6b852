// Draws a list's sprites, letters and boxes in few calls.
#pragma once

#include <map>

#include "desktop/gl/texture_cache.h"
#include "engine/render/draw_list.h"

namespace desktop {

class FlatDrawer {
 public:
  explicit FlatDrawer(TextureCache& textures) : textures_(textures) {}

  // Returns the count of draw calls.
  int Draw(const engine::DrawList& list, std::span<const engine::DrawList::Flat> flats);
  // Brings up to date the textures of the list's flats that show.
  void UploadTextures(const engine::DrawList& list);

 private:
  static constexpr int kTextureSlots = 4;

  struct Vertex {
    engine::FlatVertex flat;
    float kind;
    float slot;  // -1 for no texture.
  };
  // What a program can do. A software driver pays for all of it in every pixel.
  struct Features {
    int textures = 0;
    bool glyphs = false;
    bool shapes = false;
    bool greys = false;

    int cost() const { return 3 * textures + glyphs + 2 * shapes + greys; }
    auto operator<=>(const Features&) const = default;
  };
  struct Triangles : GlTriangles {
    Triangles() : GlTriangles{3, 2, 4, 4, 3, 2} {}
  };
  struct Batch {
    Features features;
    std::array<GLuint, kTextureSlots> textures{};
    size_t first_index = 0;
    size_t index_count = 0;
    float area = 0;  // In pixels.
  };

  void Append(const engine::DrawList& list, const engine::DrawList::Flat& flat);
  int JoinBatch(Features needs, GLuint texture, float area);
  const GlProgram& ProgramFor(Features features);

  // A driver waits for the drawing that reads a buffer to end before it takes new data for it, so each call fills
  // the buffers that the calls longest ago drew from.
  static constexpr int kBuffers = 8;

  TextureCache& textures_;
  std::map<Features, GlProgram> programs_;
  std::array<Triangles, kBuffers> buffers_;
  int next_buffer_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Batch> batches_;
};

}  // namespace desktop
