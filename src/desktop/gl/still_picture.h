// The opaque meshes of a view that are drawn just as they were in the last frame, kept as a picture with its depth.
//
// A room seen by a camera that keeps still draws most of its meshes alike frame after frame. A frame then starts from
// the picture instead of drawing them again, and draws over it only what changed. The picture is drawn afresh when
// the view, its light or its size changes, when a mesh that it holds changes or goes, and when meshes that it lacks
// have kept still for a while. A mesh whose texture a camera draws into is never kept.
#pragma once

#include <algorithm>
#include <functional>

#include "desktop/gl/gl_objects.h"
#include "engine/render/draw_list.h"

namespace desktop {

// Which revision of a mesh's geometry is drawn: the device may go on showing an earlier one of a mesh that only
// drifts. Without it, the geometry's own.
using RevisionShown = std::function<uint64_t(const engine::Geometry&)>;

// What a thing is drawn with, folded into a number that changes when any of it does; 0 for one that may look different
// with nothing of its own changed, as one showing what a camera draws into a texture.
uint64_t PrintOf(const engine::DrawList::Solid& solid, const RevisionShown& shown = nullptr);
uint64_t PrintOf(const engine::DrawList& list, const engine::DrawList::Flat& flat);
// Of how a list is seen: its view, its light and its background.
uint64_t PrintOfView(const engine::DrawList& list);
// Of a thing as a view shows it; 0 when the thing's is.
uint64_t Joined(uint64_t thing, uint64_t view);

// Whether two meshes may fill a pixel in common.
using MayMeet = std::function<bool(const engine::DrawList::Solid&, const engine::DrawList::Solid&)>;

class StillPicture {
 public:
  // Of a surface of one sample to a pixel, with colour GL_RGBA8 and depth GL_DEPTH_COMPONENT24.
  StillPicture(GLuint surface, glm::ivec2 size);

  // Decides how the next DrawOpaque draws the list: from the picture or into a new one, and which of its opaque meshes
  // the picture holds then. DrawOpaque plans for itself unless this came just before it.
  void Plan(const engine::DrawList& list, const RevisionShown& shown = nullptr);
  // After Plan: whether the list's opaque mesh of that index comes from the picture or goes into the new one.
  bool InPicture(size_t solid) const { return in_picture_[solid]; }
  uint64_t PrintOfOpaque(size_t solid) const { return prints_[solid]; }

  // Starts the bound surface from the picture, or else clears it with `clear`, and draws the list's opaque meshes that
  // the picture does not hold with `draw`, which learns whether the mesh goes into a new picture.
  //
  // Where two meshes are as near in a pixel, the one later in the list shows, as when all are drawn in its order. So a
  // mesh that the picture holds is drawn once more after one that it does not hold and comes before it in the list,
  // wherever `may_meet` says the two may fill a pixel in common (always, without it).
  void DrawOpaque(const engine::DrawList& list, const std::function<void()>& clear,
                  const std::function<void(const engine::DrawList::Solid&, bool kept)>& draw,
                  const MayMeet& may_meet = nullptr);

  // After DrawOpaque has started the frame from the picture, starts the bound surface from it again, within the
  // scissor, and draws what the picture does not hold once more: for another part of the same frame.
  void DrawOpaqueAgain(const engine::DrawList& list,
                       const std::function<void(const engine::DrawList::Solid&, bool kept)>& draw,
                       const MayMeet& may_meet = nullptr) const;

  // Whether the frame just planned or drawn starts from it.
  bool restored() const { return restored_; }
  // After Plan: whether the frame neither starts from a picture nor draws a new one, as while the view moves. Nothing
  // that it draws is then kept for a later frame.
  bool keeps_nothing() const { return !restored_ && std::ranges::find(in_picture_, true) == in_picture_.end(); }
  // Whether there is one now, which the next frame may start from. There is none while the view moves.
  bool exists() const { return scene_ != 0; }
  // Rises each time it is drawn afresh.
  int revision() const { return revision_; }

 private:
  void Keep();
  // Within the scissor. Copied on the game's thread when it `copies`.
  void Restore(bool copies) const;
  // Over the picture, in the list's order.
  void DrawOver(const engine::DrawList& list,
                const std::function<void(const engine::DrawList::Solid&, bool kept)>& draw,
                const MayMeet& may_meet) const;

  GLuint surface_;
  glm::ivec2 size_;
  GlFramebuffer picture_;
  GlTexture color_;
  GlTexture depth_;
  GlProgram restore_;
  GlVertexArray no_vertices_;
  uint64_t scene_ = 0;  // What the picture was drawn for: 0 when it holds nothing.
  uint64_t last_scene_ = 0;
  std::vector<uint64_t> held_;                               // The meshes that it holds, sorted.
  std::vector<uint64_t> last_;                               // The meshes of the last frame but those held, sorted.
  std::vector<engine::Ref<const engine::Geometry>> pinned_;  // So that no new mesh takes the place of one it holds.
  std::vector<uint64_t> prints_;                             // Of the planned list's opaque meshes, in its order.
  std::vector<bool> in_picture_;                             // Likewise.
  uint64_t planned_scene_ = 0;                               // Of the planned list, until it is drawn.
  int frames_held_ = 0;
  bool restored_ = false;
  int revision_ = 0;
};

}  // namespace desktop
