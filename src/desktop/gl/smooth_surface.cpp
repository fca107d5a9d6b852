#include "desktop/gl/smooth_surface.h"

#include <functional>

namespace desktop {
namespace {

using namespace engine;

constexpr int kSamples = 4;

// Lays one pixel of the picture on the target. With FILTER, it smooths the edges: an edge shows as a step in
// brightness between the pixels round this one, and where there is one, the pixel becomes the average of a short line
// through it along the edge, which turns a staircase back into a slope; where there is none, or the line runs off into
// something brighter or darker than all round, it stays nearly or wholly as it was. It reads no further than five
// pixels away, within the margin that ChangedPixels leaves. With PLAIN, only the pixels that it leaves as they are
// are laid, and its edges discarded.
constexpr const char* kLay = R"(
precision highp float;
uniform sampler2D u_picture;
uniform vec2 u_pixel;
out vec4 o_color;

float Brightness(vec4 color) { return dot(color.rgb, vec3(0.299, 0.587, 0.114)); }
float BrightnessAt(ivec2 pixel) { return Brightness(texelFetch(u_picture, pixel, 0)); }

vec4 Filtered(ivec2 pixel) {
  vec4 middle = texelFetch(u_picture, pixel, 0);
  float up_left = BrightnessAt(pixel + ivec2(-1, 1)), up_right = BrightnessAt(pixel + ivec2(1, 1));
  float down_left = BrightnessAt(pixel + ivec2(-1, -1)), down_right = BrightnessAt(pixel + ivec2(1, -1));
  float centre = Brightness(middle);
  float darkest = min(centre, min(min(up_left, up_right), min(down_left, down_right)));
  float brightest = max(centre, max(max(up_left, up_right), max(down_left, down_right)));
  if (brightest - darkest < max(0.05, brightest * 0.125)) return middle;
#ifdef PLAIN
  // A software driver works out what follows a discard all the same, so the taps are left out.
  discard;
  return middle;
#else

  // At right angles to the fastest change, scaled so that a shallow edge reaches along its longer steps.
  vec2 along = vec2((down_left + down_right) - (up_left + up_right), (up_left + down_left) - (up_right + down_right));
  float damping = max((up_left + up_right + down_left + down_right) / 32.0, 1.0 / 128.0);
  along *= 1.0 / (min(abs(along.x), abs(along.y)) + damping);
  along = clamp(along, -8.0, 8.0) * u_pixel;

  vec2 place = gl_FragCoord.xy * u_pixel;
  vec4 near = (texture(u_picture, place - along / 6.0) + texture(u_picture, place + along / 6.0)) * 0.5;
  vec4 far = near * 0.5 + (texture(u_picture, place - along * 0.5) + texture(u_picture, place + along * 0.5)) * 0.25;
  float reach = Brightness(far);
  return reach < darkest || reach > brightest ? near : far;
#endif
}

void main() {
  ivec2 pixel = ivec2(gl_FragCoord.xy);
#if defined(FILTER) || defined(PLAIN)
  o_color = Filtered(pixel);
#else
  o_color = texelFetch(u_picture, pixel, 0);
#endif
}
)";

// The pixels that glScissor is given for the rectangle, as the drawing rounds it.
Rect ScissorOf(const Rect& rect) {
  const Vec2 min(RoundToInt(rect.min.x), RoundToInt(rect.min.y));
  return {min, min + Vec2(RoundToInt(rect.width()), RoundToInt(rect.height()))};
}

void Scissor(const Rect& pixels) {
  glScissor(ToInt(pixels.min.x), ToInt(pixels.min.y), ToInt(pixels.width()), ToInt(pixels.height()));
}

void Attach(GLuint buffer, GLenum attachment, GLenum format, glm::ivec2 size, int samples) {
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

// Sampled as the filter samples it.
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
    : size_(size), format_(smoothing == EdgeSmoothing::Filter ? GL_RGBA8 : format), smoothing_(smoothing) {
  glBindFramebuffer(GL_FRAMEBUFFER, drawn_);
  if (smoothing == EdgeSmoothing::Filter) {
    AttachPicture(picture_, size);
    Attach(depth_, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
    AttachPicture(smoothed_, size);
    Attach(stencil_, GL_STENCIL_ATTACHMENT, GL_STENCIL_INDEX8, size, 0);
    still_.emplace(drawn_, size);
    overlay_.emplace(size);
    changed_.emplace(size);
    return;
  }
  Attach(color_, GL_COLOR_ATTACHMENT0, format, size, kSamples);
  Attach(depth_, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size, kSamples);
  if (format != GL_RGBA8) return;
  glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
  AttachPicture(picture_, size);
}

void SmoothSurface::FindChanges() { changed_->End(still_->restored() && still_->revision() == smoothed_revision_); }

int SmoothSurface::ResolveInto(GLuint target, bool under_overlay, bool only_changes,
                               std::optional<std::span<const Rect>> within) {
  if (smoothing_ == EdgeSmoothing::Samples) {
    CopyPixels(drawn_, target, size_, GL_COLOR_BUFFER_BIT);
    return 0;
  }
  const auto scissored = [](std::span<const Rect> rects, const std::function<int(const Rect&)>& draw) {
    int calls = 0;
    glEnable(GL_SCISSOR_TEST);
    for (const Rect& rect : rects) {
      const Rect pixels = ScissorOf(rect);
      Scissor(pixels);
      calls += draw(pixels);
    }
    glDisable(GL_SCISSOR_TEST);
    return calls;
  };
  // The smoothed picture is kept from frame to frame, and smoothed afresh only where the frame changed.
  if (!still_->exists()) {
    // No next frame starts from what this one drew, so it goes straight onto the target.
    smoothed_revision_ = -1;
    const auto draw = [&](const Rect* part) {
      return DrawPicture(target, picture_, {.filters = true, .under_overlay = under_overlay, .part = part});
    };
    return within ? scissored(*within, [&](const Rect& part) { return draw(&part); }) : draw(nullptr);
  }
  smoothed_revision_ = still_->revision();
  const Rect whole{{0, 0}, Vec2(size_)};
  const std::span<const Rect> changes = changed_->everything() ? std::span(&whole, 1) : changed_->rects();
  const int calls =
      scissored(changes, [&](const Rect&) { return DrawPicture(resolved_, picture_, {.filters = true}); });
  const auto lay = [&](const Rect* part) {
    return DrawPicture(target, smoothed_, {.under_overlay = under_overlay, .part = part});
  };
  return calls + (!only_changes || changed_->everything() ? lay(nullptr) : scissored(changes, [&](const Rect& part) {
           return lay(&part);
         }));
}

// Samples can only be resolved into their own format, so they go through a texture of it.
void SmoothSurface::LayOn(GLuint target, bool blends) {
  if (smoothing_ == EdgeSmoothing::Samples) CopyPixels(drawn_, resolved_, size_, GL_COLOR_BUFFER_BIT);
  DrawPicture(target, picture_, {.filters = smoothing_ == EdgeSmoothing::Filter, .blends = blends});
}

int SmoothSurface::DrawPicture(GLuint target, GLuint picture, Laying laying) {
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  SetEnabled(GL_BLEND, laying.blends);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture);
  glBindVertexArray(no_vertices_);
  const auto draw = [&](Pixels pixels) {
    ProgramFor(pixels).Use();
    glDrawArrays(GL_TRIANGLES, 0, 3);
  };
  // The overlay picture holds the flat things as the blend left them on transparent, with their alpha; laid on by the
  // same blend, each pixel that one flat reaches comes out as that flat blended straight onto the target would, and
  // each that none reaches as it was, so it is laid only where it holds anything.
  const auto overlay = [&] {
    if (!laying.under_overlay) return 0;
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glBindTexture(GL_TEXTURE_2D, overlay_->texture());
    int calls = 0;
    for (const Rect& held : overlay_->holds()) {
      const Rect pixels = laying.part ? held.Intersection(*laying.part) : held;
      if (pixels.empty()) continue;
      Scissor(pixels);
      draw(Pixels::All);
      ++calls;
    }
    if (laying.part) {
      Scissor(*laying.part);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    return calls;
  };
  GLint stencil_bits = 0;
  if (laying.filters) glGetIntegerv(GL_STENCIL_BITS, &stencil_bits);
  if (!laying.filters || stencil_bits == 0) {
    draw(laying.filters ? Pixels::Filtered : Pixels::All);
    return 1 + overlay();
  }
  // A software driver works out both sides of a branch for a block of pixels, but passes by a block whose pixels all
  // fail the stencil test before its program runs. So the pixels that are no edge are laid first and marked, and only
  // the rest go through the filter's taps; the marks are cleared as they are passed by.
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xff);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  glStencilFunc(GL_ALWAYS, 1, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  draw(Pixels::Plain);
  glStencilFunc(GL_NOTEQUAL, 1, 0xff);
  glStencilOp(GL_ZERO, GL_KEEP, GL_KEEP);
  draw(Pixels::Filtered);
  glDisable(GL_STENCIL_TEST);
  return 2 + overlay();
}

const GlProgram& SmoothSurface::ProgramFor(Pixels pixels) {
  std::optional<GlProgram>& program = programs_[static_cast<int>(pixels)];
  if (program) return *program;
  constexpr std::array<const char*, 3> kDefines = {"", "#define FILTER\n", "#define PLAIN\n"};
  const std::string fragment = std::string("#version 300 es\n") + kDefines[static_cast<int>(pixels)] + kLay;
  program.emplace(pixels == Pixels::All ? "copy" : "edge filter", kCoverAll, fragment);
  program->Use();
  glUniform2f(program->Find("u_pixel"), 1.0f / size_.x, 1.0f / size_.y);
  return *program;
}

}  // namespace desktop
