// Where meshes are drawn: a surface with depth whose edges are smoothed as it is laid on the target.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "desktop/gl/changed_pixels.h"
#include "desktop/gl/gl_objects.h"
#include "desktop/gl/overlay_picture.h"
#include "desktop/gl/still_picture.h"

namespace desktop {

enum class EdgeSmoothing {
  // Four samples to a pixel, resolved into one.
  Samples,
  // One sample, and a filter that blends along the edges it finds. For a driver that fills pixels in software, where
  // samples cost as much again as the drawing itself.
  Filter,
};

// Samples, unless the renderer that the driver names fills its pixels in software.
EdgeSmoothing EdgeSmoothingFor(std::string_view renderer);

class SmoothSurface {
 public:
  // `format` is the colour's. Only a surface of GL_RGBA8 can be laid on.
  SmoothSurface(glm::ivec2 size, GLenum format, EdgeSmoothing smoothing);

  glm::ivec2 size() const { return size_; }
  GLenum format() const { return format_; }
  GLuint framebuffer() const { return drawn_; }
  // Of the first view drawn into it, where there is one sample to a pixel: there the drawing costs the most.
  StillPicture* still_picture() { return still_ ? &*still_ : nullptr; }
  // Of the flat things drawn over what the surface holds, likewise.
  OverlayPicture* overlay_picture() { return overlay_ ? &*overlay_ : nullptr; }
  // Likewise, to learn what is drawn into it in a frame that starts from the still picture.
  ChangedPixels* changed_pixels() { return changed_ ? &*changed_ : nullptr; }

  // With the filter, once the frame's things are told to `changed_pixels()` and before it is drawn: where it differs
  // from the last frame.
  void FindChanges();
  // Replaces the target's pixels, and lays the overlay picture over them when asked to. With samples, the target's
  // colour has the surface's format. With the filter, the edges are smoothed again only where the frame changed, and
  // on a target that holds the last frame laid so, with the same overlay, only that is laid on when `only_changes`.
  // In a frame from which nothing is kept for the next, `within` bounds what is smoothed and laid. Leaves the target
  // bound, and returns the count of draw calls.
  int ResolveInto(GLuint target, bool under_overlay, bool only_changes = false,
                  std::optional<std::span<const engine::Rect>> within = std::nullopt);
  // Blends onto the target, or replaces its pixels, whatever its format. Leaves the target bound.
  void LayOn(GLuint target, bool blends);

 private:
  // Which of the picture's pixels a program lays: every one as it is, or filtered, or only those that the filter
  // leaves as they are.
  enum class Pixels { All, Filtered, Plain };
  struct Laying {
    bool filters = false;
    bool under_overlay = false;
    bool blends = false;
    const engine::Rect* part = nullptr;  // Where the scissor holds the drawing to; null for the whole target.
  };

  // Returns the count of draw calls.
  int DrawPicture(GLuint target, GLuint picture, Laying laying);
  const GlProgram& ProgramFor(Pixels pixels);

  glm::ivec2 size_;
  GLenum format_;
  EdgeSmoothing smoothing_;
  GlFramebuffer drawn_;
  GlRenderbuffer color_;
  GlRenderbuffer depth_;
  GlRenderbuffer stencil_;  // With the filter, of the smoothed picture: where the filter has no edge to smooth.
  GlFramebuffer resolved_;  // With samples, their resolve; with the filter, the last frame smoothed.
  GlTexture picture_;       // What the filter reads, or the samples' resolve.
  GlTexture smoothed_;
  int smoothed_revision_ = -1;  // Of the still picture that the last frame started from.
  GlVertexArray no_vertices_;
  std::array<std::optional<GlProgram>, 3> programs_;  // By the pixels laid.
  std::optional<StillPicture> still_;
  std::optional<OverlayPicture> overlay_;
  std::optional<ChangedPixels> changed_;
};

}  // namespace desktop
