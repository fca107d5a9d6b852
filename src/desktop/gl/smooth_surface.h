// Where meshes are drawn: a surface with depth and several samples to a pixel, which is then laid on the target.
#pragma once

#include "desktop/gl/gl_objects.h"

namespace desktop {

class SmoothSurface {
 public:
  // `format` is the colour's. Only a surface of GL_RGBA8 can be laid on.
  SmoothSurface(glm::ivec2 size, GLenum format);

  glm::ivec2 size() const { return size_; }
  GLenum format() const { return format_; }
  GLuint framebuffer() const { return samples_; }

  // Replaces the target's pixels. The target's colour has the surface's format. Leaves the target bound.
  void ResolveInto(GLuint target) const;
  // Through a copy, which can blend and suits any target. Leaves the target bound.
  void LayOn(GLuint target, bool blends) const;

 private:
  glm::ivec2 size_;
  GLenum format_;
  GlFramebuffer samples_;
  GlRenderbuffer color_;
  GlRenderbuffer depth_;
  GlFramebuffer resolved_;
  GlTexture picture_;
  GlVertexArray no_vertices_;
  GlProgram copy_;
};

}  // namespace desktop
