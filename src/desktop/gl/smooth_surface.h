// Where meshes are drawn: a surface with depth and several samples to a pixel, which is then laid on the target.
#pragma once

#include "desktop/gl/gl_objects.h"

namespace desktop {

class SmoothSurface {
 public:
  explicit SmoothSurface(glm::ivec2 size);

  glm::ivec2 size() const { return size_; }
  GLuint framebuffer() const { return samples_; }

  // Leaves the target bound.
  void LayOn(GLuint target, bool blends) const;

 private:
  glm::ivec2 size_;
  GlFramebuffer samples_;
  GlRenderbuffer color_;
  GlRenderbuffer depth_;
  GlFramebuffer resolved_;
  GlTexture picture_;
  GlVertexArray no_vertices_;
  GlProgram copy_;
};

}  // namespace desktop
