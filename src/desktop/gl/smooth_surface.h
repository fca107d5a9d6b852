// Where meshes are drawn: a surface with depth whose edges are smoothed as it is laid on the target.
#pragma once

#include <optional>
#include <string_view>

#include "desktop/gl/gl_objects.h"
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

  // Replaces the target's pixels. With samples, the target's colour has the surface's format. Leaves the target bound.
  void ResolveInto(GLuint target) const;
  // Blends onto the target, or replaces its pixels, whatever its format. Leaves the target bound.
  void LayOn(GLuint target, bool blends) const;

 private:
  void DrawPicture(GLuint target, bool blends) const;

  glm::ivec2 size_;
  GLenum format_;
  EdgeSmoothing smoothing_;
  GlFramebuffer drawn_;
  GlRenderbuffer color_;
  GlRenderbuffer depth_;
  GlFramebuffer resolved_;
  GlTexture picture_;
  GlVertexArray no_vertices_;
  GlProgram lay_;  // Copies the resolved samples, or filters the one.
  std::optional<StillPicture> still_;
};

}  // namespace desktop
