// A screen of flat things alone, kept from frame to frame, so that a frame draws only round what changed since the
// last: a story page whose clouds drift draws the clouds again, not the page. It is kept on the target itself where
// the target keeps its pixels between frames, and otherwise in a picture of its own that is laid on the target. A
// frame in which much of the screen changes, as on a busy board, is drawn straight onto the target as before, and
// what is kept starts afresh when the changes become few again.
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "desktop/gl/changed_pixels.h"
#include "desktop/gl/gl_objects.h"
#include "engine/render/draw_list.h"

namespace desktop {

class KeptScreen {
 public:
  // Clears to the list's background, if it has one, and draws those of its flats.
  using DrawFlats = std::function<void(const engine::DrawList&, std::span<const engine::DrawList::Flat>)>;

  explicit KeptScreen(glm::ivec2 size);

  glm::ivec2 size() const { return size_; }

  // Draws the lists, which hold no meshes and the first of which has a background, onto `target`, which holds what
  // the last Draw left there when it `keeps` its pixels. Returns the count of draw calls of its own.
  int Draw(std::span<const engine::DrawList> lists, GLuint target, bool keeps, const DrawFlats& draw);
  // Where the last Draw changed the target, in its pixels from the lower left.
  std::span<const engine::Rect> changes() const { return changes_; }
  // The target holds something else now.
  void Forget() { holds_ = false; }

 private:
  struct Picture {
    GlFramebuffer framebuffer;
    GlTexture color;
  };

  glm::ivec2 size_;
  std::optional<Picture> picture_;
  ChangedPixels changed_;
  std::vector<engine::Rect> places_;  // Of each flat of the frame, in pixels.
  std::vector<engine::DrawList::Flat> reaching_;
  std::vector<engine::Rect> changes_;
  uint64_t views_ = 0;  // How the last frame's lists were seen.
  bool holds_ = false;  // Whether the target, or the picture, holds the last frame.
  bool keeps_ = false;
};

}  // namespace desktop
