// Draws meshes with their materials, one call for each material slot.
#pragma once

#include <array>
#include <map>
#include <memory>

#include "desktop/gl/texture_cache.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh/geometry.h"
#include "engine/render/shader.h"

namespace desktop {

class MeshDrawer {
 public:
  explicit MeshDrawer(TextureCache& textures) : textures_(textures) {}

  // Once before each drawing.
  void Tidy() {
    copies_.DropDead();
    culled_round_ = (culled_round_ + 1) % culled_buffers_.size();
    culled_used_ = 0;
  }
  // For a driver that fills pixels on threads of its own, which starts on them only once it is handed what was drawn.
  void HandOverBigMeshes(bool hands_over) { hands_over_ = hands_over; }
  // Returns the count of draw calls. Within `part`, as the scissor holds the drawing, only the triangles that may
  // reach into it are handed over, in their order.
  int Draw(const engine::DrawList& list, const engine::DrawList::Solid& solid, const engine::Rect* part = nullptr);
  // Brings up to date the textures that the list's meshes read when they are drawn.
  void UploadTextures(const engine::DrawList& list);
  // Where the list's view shows all that the mesh may draw, in pixels from its lower left: round its points as they are
  // drawn, and as far round them as its shader may push them. Nothing when any may lie behind the viewer.
  std::optional<engine::Rect> PixelsOf(const engine::DrawList& list, const engine::DrawList::Solid& solid);
  // Of a mesh sent anew over what it was sent with before, after `PixelsOf`: that revision, and where the view shows
  // its triangles that changed, each run of them both as they were and as they are, likewise. The rest of it draws as
  // it did. False when any may lie behind the viewer.
  std::optional<uint64_t> MovedFrom(const engine::Geometry& geometry);
  bool MovedPixels(const engine::DrawList& list, const engine::DrawList::Solid& solid,
                   std::vector<engine::Rect>& rects);

  // A mesh whose vertices move, as a skinned one's do, is held where each of its points stays less than `pixels` from
  // where the view of the list showed it when it was last sent: such a vertex is drawn as it was sent until it has
  // moved further or the mesh comes to rest, when it is drawn as it is. While the only vertices that moved further
  // have moved on by twice that or more, as a swinging tail's do while the body breathes, they alone are sent, and the
  // screen changes round their triangles alone; otherwise all of it is sent. For a present of the screen, once for
  // each of its meshes before any is printed or drawn, between `BeginFollowing` and `EndFollowing`.
  void BeginFollowing() { ++followed_; }
  void Follow(const engine::DrawList& list, const engine::DrawList::Solid& solid, float pixels);
  void EndFollowing();
  // Every mesh is drawn as it is from now on, until it is followed again.
  void ReleaseHolds();
  // What its copy shows while it is held, wholly or in part, and otherwise the geometry's own revision. What it shows
  // in part is none of the geometry's revisions, and has a number of its own, past any of them.
  uint64_t RevisionShown(const engine::Geometry& geometry);
  // Of all its meshes, how many ways that views showed them it keeps.
  size_t ViewsKept();

 private:
  struct Copy {
    GlTriangles triangles{3, 3, 3, 2, 4, 1, 1};
    std::vector<size_t> slot_starts;
    std::optional<uint64_t> revision;  // What it was sent with: a revision of the geometry, or a mix of two.
    engine::Bounds bounds;             // Of its vertices.
    // Of a mesh whose vertices have moved since it was first sent: the vertices it was last sent with.
    std::vector<engine::MeshVertex> sent;
    // Of one sent anew over them: the revision that they had, the vertices that they had, and the corners of the
    // triangles that changed, in runs of triangles that come one after another.
    std::optional<uint64_t> moved_from;
    std::vector<engine::MeshVertex> was;
    std::vector<std::vector<uint32_t>> moved;
    // Where views showed it as it is drawn: through which transform to clip space, of what size and reach. Its slots
    // share its vertices, and those seen alike are looked at once: where it shows, as `PixelsOf` gives it, and where
    // its triangles that changed show, as `MovedPixels` does, each once it is asked for.
    struct Seen {
      engine::Mat4 to_clip;
      engine::Vec2 size;
      float reach;
      std::optional<std::optional<engine::Rect>> pixels;
      std::optional<bool> moved_known;
      std::vector<engine::Rect> moved;
      // Where each vertex may draw, once it is asked for; empty when any may lie behind the viewer.
      std::optional<std::vector<engine::Rect>> corners;
    };
    std::vector<Seen> seen_in;
    std::optional<uint32_t> seen;  // The revision that the last present had.
    // What this present has looked at it through: the transform to clip space, the size of the view, and how far its
    // shader pushes its points out. Its slots are often drawn alike but for their materials, and need not be looked
    // at again.
    struct Look {
      engine::Mat4 to_clip;
      engine::Vec2 size;
      float reach;
    };
    std::vector<Look> looked_through;
    // Where views that followed it showed each vertex as it was last sent, and the tip that its shader pushes out
    // along the normal when it has a reach; nothing where it lay behind the viewer. Kept until it is sent anew, as
    // the views of a still camera follow it from present to present.
    struct SentShown {
      Look through;
      // Each part apart; x is not a number where the point lay behind the viewer.
      std::vector<float> x, y, tip_x, tip_y;
      std::vector<uint8_t> tip_behind;
    };
    std::vector<SentShown> sent_shown;
    int followed = 0;
    bool held = false;
    // The vertex that last had it sent as it is for drifting: one that drifts goes on drifting, and is looked at
    // first.
    uint32_t drifted = 0;
    // While it is held, the vertices that this present has found to have moved too far to be held, and the number of
    // the mix of what it was sent with and them, which it is sent with next.
    std::vector<uint32_t> moved_on;
    std::vector<uint8_t> moves_on;
    std::optional<uint64_t> mixed;
    uint32_t fixed_edition = 0;  // Goes up whenever its vertices are sent with any rest, uv or colour changed.
    // Each vertex's value from its shader's `Prepare`, and all that it was worked out from.
    std::unique_ptr<GlBuffer> prepared;
    std::vector<uint64_t> prepared_from;
    // Of a shader whose later layers need a prepared value (`ShaderSource::later_layers_need`), read back with it:
    // whether each vertex has it, and for each slot drawn so, its triangles that have it at any corner, as a run of
    // what the index buffer holds after the slots' own. Empty when not known.
    std::vector<bool> in_later_layers;
    std::vector<std::optional<std::pair<size_t, size_t>>> later_layers_runs;
    std::vector<uint32_t> indices;  // What the index buffer holds.
    size_t indices_of_slots = 0;
  };

  Copy& CopyOf(const engine::Geometry& geometry);
  static Copy::Seen& SeenThrough(Copy& copy, const engine::DrawList& list, const engine::DrawList::Solid& solid);
  // What `sent_shown` keeps for the look, with the points where asked.
  static const Copy::SentShown& SentShownThrough(Copy& copy, const Copy::Look& look, bool points);
  // Of the triangles of `from` to `from + count` in the index buffer, appends those that may reach into `part` to
  // `culled_`.
  void Cull(const Copy& copy, const std::vector<engine::Rect>& corners, size_t from, size_t count,
            const engine::Rect& part);
  static void Send(const engine::Geometry& geometry, Copy& copy, const std::vector<engine::MeshVertex>& vertices,
                   uint64_t revision);
  static void FindMoved(const engine::Geometry& geometry, Copy& copy, const std::vector<engine::MeshVertex>& now);
  void Prepare(const engine::Material& material, Copy& copy, size_t vertices);
  static void ReadLaterLayers(const engine::Shader& shader, Copy& copy, size_t vertices);
  // Where the indices of the layers past the first lie: the slot's own, when each of its triangles has what they need.
  static std::optional<std::pair<size_t, size_t>> LaterLayersOf(const engine::Geometry& geometry, size_t slot,
                                                                Copy& copy);
  // With the material's `off` bits of the shader's `off_at_zero`.
  const GlProgram& ProgramFor(const engine::Shader& shader, uint32_t off = 0);
  // For the first layer drawn on its own, of a shader with layers: the driver works out both sides of a branch on the
  // layer for every block of pixels, so the skin would pay for the shells' work.
  const GlProgram& FirstLayerProgramFor(const engine::Shader& shader, uint32_t off);
  void SetProperties(const GlProgram& program, const engine::Material& material);
  void UploadTexturesOf(const GlProgram& program, const engine::Material& material);

  TextureCache& textures_;
  MirrorMap<Copy> copies_;
  std::map<std::pair<const engine::Shader*, uint32_t>, GlProgram> programs_, first_layer_programs_;
  // A shader's program for `Prepare`, and the properties that it reads.
  struct Preparing {
    explicit Preparing(const engine::Shader& shader);
    GlProgram program;
    std::vector<const engine::ShaderProperty*> reads;
  };
  std::unordered_map<const engine::Shader*, Preparing> preparing_;
  int followed_ = 0;
  uint64_t mixes_ = 0;
  std::vector<engine::MeshVertex> mixing_;
  // The indices of the triangles that reach into a part, in buffers of their own: one that the driver may still read
  // is not filled again.
  std::vector<uint32_t> culled_;
  std::array<std::vector<std::unique_ptr<GlBuffer>>, 4> culled_buffers_;
  size_t culled_round_ = 0, culled_used_ = 0;
  bool hands_over_ = false;
};

}  // namespace desktop
