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

// An edge shows as a step in brightness between the pixels round this one. Where there is one, the pixel becomes the
// average of a short line through it along the edge, which turns a staircase back into a slope; where there is none,
// or the line runs off into something brighter or darker than all round, it stays nearly or wholly as it was.
constexpr const char* kFilter = R"(#version 300 es
precision highp float;
uniform sampler2D u_picture;
uniform vec2 u_pixel;
out vec4 o_color;

float Brightness(vec4 color) { return dot(color.rgb, vec3(0.299, 0.587, 0.114)); }
float BrightnessAt(ivec2 pixel) { return Brightness(texelFetch(u_picture, pixel, 0)); }

void main() {
  ivec2 pixel = ivec2(gl_FragCoord.xy);
  vec4 middle = texelFetch(u_picture, pixel, 0);
  float up_left = BrightnessAt(pixel + ivec2(-1, 1)), up_right = BrightnessAt(pixel + ivec2(1, 1));
  float down_left = BrightnessAt(pixel + ivec2(-1, -1)), down_right = BrightnessAt(pixel + ivec2(1, -1));
  float centre = Brightness(middle);
  float darkest = min(centre, min(min(up_left, up_right), min(down_left, down_right)));
  float brightest = max(centre, max(max(up_left, up_right), max(down_left, down_right)));
  if (brightest - darkest < max(0.05, brightest * 0.125)) {
    o_color = middle;
    return;
  }

  // At right angles to the fastest change, scaled so that a shallow edge reaches along its longer steps.
  vec2 along = vec2((down_left + down_right) - (up_left + up_right), (up_left + down_left) - (up_right + down_right));
  float damping = max((up_left + up_right + down_left + down_right) / 32.0, 1.0 / 128.0);
  along *= 1.0 / (min(abs(along.x), abs(along.y)) + damping);
  along = clamp(along, -8.0, 8.0) * u_pixel;

  vec2 place = gl_FragCoord.xy * u_pixel;
  vec4 near = (texture(u_picture, place - along / 6.0) + texture(u_picture, place + along / 6.0)) * 0.5;
  vec4 far = near * 0.5 + (texture(u_picture, place - along * 0.5) + texture(u_picture, place + along * 0.5)) * 0.25;
  float reach = Brightness(far);
  o_color = reach < darkest || reach > brightest ? near : far;
}
)";

void Attach(GLuint buffer, GLenum attachment, GLenum format, glm::ivec2 size, int samples) {
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

void AttachPicture(GLuint picture, glm::ivec2 size) {
  glBindTexture(GL_TEXTURE_2D, picture);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
}

}  // namespace

EdgeSmoothing EdgeSmoothingFor(std::string_view renderer) {
  for (const std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"}) {
    if (renderer.find(software) != std::string_view::npos) return EdgeSmoothing::Filter;
  }
  return EdgeSmoothing::Samples;
}

SmoothSurface::SmoothSurface(glm::ivec2 size, GLenum format, EdgeSmoothing smoothing)
    : size_(size),
      format_(smoothing == EdgeSmoothing::Filter ? GL_RGBA8 : format),
      smoothing_(smoothing),
      lay_(smoothing == EdgeSmoothing::Filter ? "edge filter" : "copy", kCoverAll,
           smoothing == EdgeSmoothing::Filter ? kFilter : kCopy) {
  glBindFramebuffer(GL_FRAMEBUFFER, drawn_);
  if (smoothing == EdgeSmoothing::Filter) {
    AttachPicture(picture_, size);
    Attach(depth_, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size, 0);
    lay_.Use();
    glUniform2f(lay_.Find("u_pixel"), 1.0f / size.x, 1.0f / size.y);
    still_.emplace(drawn_, size);
    return;
  }
  Attach(color_, GL_COLOR_ATTACHMENT0, format, size, kSamples);
  Attach(depth_, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size, kSamples);
  if (format != GL_RGBA8) return;
  glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
  AttachPicture(picture_, size);
}

void SmoothSurface::ResolveInto(GLuint target) const {
  if (smoothing_ == EdgeSmoothing::Filter) return DrawPicture(target, /*blends=*/false);
  CopyPixels(drawn_, target, size_, GL_COLOR_BUFFER_BIT);
}

// Samples can only be resolved into their own format, so they go through a texture of it.
void SmoothSurface::LayOn(GLuint target, bool blends) const {
  if (smoothing_ == EdgeSmoothing::Samples) CopyPixels(drawn_, resolved_, size_, GL_COLOR_BUFFER_BIT);
  DrawPicture(target, blends);
}

void SmoothSurface::DrawPicture(GLuint target, bool blends) const {
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  SetEnabled(GL_BLEND, blends);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  lay_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture_);
  glBindVertexArray(no_vertices_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace desktop
