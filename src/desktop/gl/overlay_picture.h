// The flat things drawn over a view's meshes, kept as a picture while they look the same.
//
// The interface over the room stays as it is for seconds at a time while the room moves under it. Once it has looked
// the same in two frames running, it is drawn on its own onto transparent, and from then on the pass that lays the
// meshes on the target lays that picture over them, until the interface changes. Lists that show a texture drawn into
// by a camera are never kept, as it may change with nothing of theirs changed.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "desktop/gl/gl_objects.h"
#include "desktop/gl/list_look.h"

namespace desktop {

class OverlayPicture {
 public:
  explicit OverlayPicture(glm::ivec2 size);

  // Whether the picture shows `lists`, which hold no meshes. When they look as they did in the last frame and the
  // picture does not show them yet, `draw` first draws them one by one into it, on the bound framebuffer.
  bool Shows(std::span<const engine::DrawList> lists, const std::function<void(const engine::DrawList&)>& draw);
  GLuint texture() const { return color_; }
  // Rises each time the picture is drawn afresh.
  int revision() const { return revision_; }
  // Where it may hold anything, in whole pixels from its lower left: round what its lists draw, in a few rectangles.
  // Elsewhere it is clear, and laying it there changes nothing.
  std::span<const engine::Rect> holds() const { return holds_; }

 private:
  glm::ivec2 size_;
  GlFramebuffer framebuffer_;
  GlTexture color_;
  ListLook now_, last_, shown_;
  std::vector<engine::Rect> holds_;
  bool shows_ = false;  // Whether `shown_` is in the picture.
  int revision_ = 0;
};

}  // namespace desktop
