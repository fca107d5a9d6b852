#include "desktop/gl/smooth_surface.h"

namespace desktop {
namespace {

constexpr int kSamples = 4;

constexpr const char* kCoverAll = R"(#version 300 es
void main() { gl_Position = vec4(gl_VertexID == 1 ? 3 : -1, gl_VertexID == 2 ? 3 : -1, 0, 1); }
)";

constexpr const char* kCopy = R"(#version 300 es
precision highp float;
uniform sampler2D u_picture;
out vec4 o_color;
void main() { o_color = texelFetch(u_picture, ivec2(gl_FragCoord.xy), 0); }
)";

void Attach(GLuint buffer, GLenum attachment, GLenum format, glm::ivec2 size) {
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, format, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

}  // namespace

SmoothSurface::SmoothSurface(glm::ivec2 size, GLenum format)
    : size_(size), format_(format), copy_("copy", kCoverAll, kCopy) {
  glBindFramebuffer(GL_FRAMEBUFFER, samples_);
  Attach(color_, GL_COLOR_ATTACHMENT0, format, size);
  Attach(depth_, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size);
  if (format != GL_RGBA8) return;

  glBindTexture(GL_TEXTURE_2D, picture_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
}

void SmoothSurface::ResolveInto(GLuint target) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, samples_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
}

// Samples can only be resolved into their own format, so they go through a texture of it.
void SmoothSurface::LayOn(GLuint target, bool blends) const {
  ResolveInto(resolved_);

  glBindFramebuffer(GL_FRAMEBUFFER, target);
  SetEnabled(GL_BLEND, blends);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  copy_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture_);
  glBindVertexArray(no_vertices_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace desktop
