#include "desktop/gl/still_picture.h"

#include <array>
#include <bit>
#include <cstring>

#include "desktop/gl/texture_cache.h"
#include "engine/render/material.h"
#include "engine/render/mesh/geometry.h"

namespace desktop {
namespace {

using namespace engine;

// Meshes that kept still beside the picture are taken into it after this many frames. Drawing it afresh costs about
// a frame drawn in full.
constexpr int kFramesBeforeTakingIn = 30;
// A restore of at most this share of the surface is copied on the game's thread.
constexpr float kMostCopied = 0.25f;

// Each pixel's colour and depth as they are in the picture, filled on the driver's threads.
constexpr const char* kRestore = R"(#version 300 es
precision highp float;
uniform sampler2D u_color;
uniform highp sampler2D u_depth;
out vec4 o_color;
void main() {
  ivec2 pixel = ivec2(gl_FragCoord.xy);
  o_color = texelFetch(u_color, pixel, 0);
  gl_FragDepth = texelFetch(u_depth, pixel, 0).r;
}
)";

// Over everything that goes into the drawing, a word at a time: the interface's vertices go through it in every frame.
class Print {
 public:
  template <class T>
  Print& Add(const T& value) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= sizeof(T); i += sizeof(uint64_t)) {
      uint64_t word;
      std::memcpy(&word, bytes + i, sizeof(word));
      Mix(word);
    }
    if (i < sizeof(T)) {
      uint64_t word = 0;
      std::memcpy(&word, bytes + i, sizeof(T) - i);
      Mix(word);
    }
    return *this;
  }
  uint64_t value() const {
    uint64_t hash = hash_ ^ hash_ >> 29;
    return (hash * 0xBF58476D1CE4E5B9ull ^ hash >> 32) | 1;
  }

 private:
  void Mix(uint64_t word) { hash_ = std::rotl((hash_ ^ word) * 0x9E3779B97F4A7C15ull, 31); }

  uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Takes one of `print` out of the sorted `prints`, when it is there.
bool TakeOut(std::vector<uint64_t>& prints, uint64_t print) {
  const auto found = std::ranges::lower_bound(prints, print);
  if (print == 0 || found == prints.end() || *found != print) return false;
  prints.erase(found);
  return true;
}

}  // namespace

uint64_t PrintOf(const DrawList::Solid& solid, const RevisionShown& shown) {
  Print print;
  print.Add(solid.geometry.get())
      .Add(shown ? shown(*solid.geometry) : solid.geometry->revision)
      .Add(solid.slot)
      .Add(solid.transform);
  const Material& material = *solid.material;
  print.Add(material.shader());
  for (const ShaderProperty& property : material.shader()->properties) {
    print.Add(material.GetVector(property.name));
    if (property.type != ShaderProperty::Type::Texture) continue;
    const Ref<Texture> texture = material.GetTexture(property.name);
    if (IsDrawnInto(texture.get())) return 0;
    print.Add(texture.get()).Add(texture ? texture->revision() : 0);
  }
  return print.value();
}

uint64_t PrintOfView(const DrawList& list) {
  const View& view = list.view();
  const Light& light = list.light;
  Print print;
  print.Add(view.pixel_size).Add(view.world_to_clip).Add(view.position).Add(view.rotation).Add(view.orthographic);
  print.Add(light.sky).Add(light.ground).Add(light.key).Add(light.direction).Add(light.rim).Add(light.crease);
  print.Add(list.background.value_or(kClear));
  return print.value();
}

uint64_t Joined(uint64_t thing, uint64_t view) { return thing == 0 ? 0 : Print().Add(thing).Add(view).value(); }

uint64_t PrintOf(const DrawList& list, const DrawList::Flat& flat) {
  if (IsDrawnInto(flat.texture.get())) return 0;
  Print print;
  print.Add(flat.kind).Add(flat.texture.get()).Add(flat.texture ? flat.texture->revision() : 0);
  for (const FlatVertex& vertex : std::span(list.vertices()).subspan(flat.first_vertex, flat.vertex_count)) {
    print.Add(vertex);
  }
  return print.value();
}

StillPicture::StillPicture(GLuint surface, glm::ivec2 size)
    : surface_(surface), size_(size), restore_("restore", kCoverAll, kRestore) {
  glBindFramebuffer(GL_FRAMEBUFFER, picture_);
  for (const auto& [texture, attachment, format] : {std::tuple{GLuint(color_), GL_COLOR_ATTACHMENT0, GL_RGBA8},
                                                    {depth_, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24}}) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
  }

  restore_.Use();
  glUniform1i(restore_.Find("u_color"), 0);
  glUniform1i(restore_.Find("u_depth"), 1);
  glBindFramebuffer(GL_FRAMEBUFFER, surface_);
}

void StillPicture::Plan(const DrawList& list, const RevisionShown& shown) {
  const std::vector<DrawList::Solid>& solids = list.opaque();
  prints_.clear();
  // A mesh that is shown where it was while its geometry moves on is drawn alike, but is not still: taken into the
  // picture, it would have the picture drawn afresh, and the frame whole, as soon as it has moved a little further.
  std::vector<uint64_t> steady;
  for (const DrawList::Solid& solid : solids) {
    prints_.push_back(PrintOf(solid, shown));
    if (prints_.back() != 0 && (!shown || shown(*solid.geometry) == solid.geometry->revision)) {
      steady.push_back(prints_.back());
    }
  }
  std::vector<uint64_t> now = prints_;
  std::erase(now, 0);
  std::ranges::sort(now);
  std::ranges::sort(steady);

  // Kept still: drawn alike in the last frame, and so likely to be drawn alike in the next.
  std::vector<uint64_t> still;
  std::ranges::set_intersection(steady, last_, std::back_inserter(still));
  last_ = std::move(steady);
  const uint64_t scene = PrintOfView(list);
  const bool view_kept_still = scene == last_scene_;
  last_scene_ = scene;
  const bool holds = scene_ == scene && std::ranges::includes(now, held_);
  const bool lacks_still = still.size() > held_.size() && ++frames_held_ > kFramesBeforeTakingIn;

  restored_ = holds && !lacks_still;
  // While the view moves, a picture would be of no use to the next frame.
  if (!restored_ && !view_kept_still) still.clear();
  std::vector<uint64_t> in_picture = restored_ ? held_ : still;
  in_picture_.assign(solids.size(), false);
  for (size_t i = 0; i < solids.size() && !in_picture.empty(); ++i) in_picture_[i] = TakeOut(in_picture, prints_[i]);
  planned_scene_ = scene;
}

void StillPicture::DrawOpaque(const DrawList& list, const std::function<void()>& clear,
                              const std::function<void(const DrawList::Solid&, bool kept)>& draw,
                              const MayMeet& may_meet) {
  if (planned_scene_ == 0) Plan(list);
  const std::vector<DrawList::Solid>& solids = list.opaque();
  if (restored_) {
    Restore(/*copies=*/true);
  } else {
    // The still meshes go first, into a new picture.
    clear();
    scene_ = 0;
    held_.clear();
    pinned_.clear();
    for (size_t i = 0; i < solids.size(); ++i) {
      if (!in_picture_[i]) continue;
      draw(solids[i], true);
      pinned_.emplace_back(solids[i].geometry);
      held_.push_back(prints_[i]);
    }
    if (!held_.empty()) {
      Keep();
      std::ranges::sort(held_);
      scene_ = planned_scene_;
      frames_held_ = 0;
    }
  }
  DrawOver(list, draw, may_meet);
  planned_scene_ = 0;
}

void StillPicture::DrawOpaqueAgain(const DrawList& list,
                                   const std::function<void(const DrawList::Solid&, bool kept)>& draw,
                                   const MayMeet& may_meet) const {
  Restore(/*copies=*/false);
  DrawOver(list, draw, may_meet);
}

// The picture holds, in each pixel, the nearest of its meshes and, of those as near, the last. A mesh drawn over it
// that is as near there shows; so a mesh of the picture that comes after it in the list is drawn again, and shows
// where the two are as near, and nowhere else, as the picture holds it already wherever it is the nearest.
void StillPicture::DrawOver(const DrawList& list, const std::function<void(const DrawList::Solid&, bool kept)>& draw,
                            const MayMeet& may_meet) const {
  const std::vector<DrawList::Solid>& solids = list.opaque();
  std::vector<size_t> over;
  for (size_t i = 0; i < solids.size() && i < in_picture_.size(); ++i) {
    if (!in_picture_[i]) {
      draw(solids[i], false);
      over.push_back(i);
    } else if (std::ranges::any_of(over, [&](size_t j) { return !may_meet || may_meet(solids[j], solids[i]); })) {
      draw(solids[i], false);
    }
  }
}

void StillPicture::Keep() {
  ++revision_;
  CopyPixels(surface_, picture_, size_, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, surface_);
}

// A copy is made at once, on the game's thread, by the driver's plain copy of memory, where a program that writes the
// depth is filled by the driver's threads at a few times its cost. So a frame's first part copies it when it is
// small, before the driver holds anything drawn into the surface: in a later part, the copy would wait for the
// driver to be done with the parts before. Otherwise the driver starts on it at once, while the rest of the frame is
// still being handed over.
void StillPicture::Restore(bool copies) const {
  const bool scissors = glIsEnabled(GL_SCISSOR_TEST);
  std::array<GLint, 4> box{0, 0, size_.x, size_.y};
  if (scissors) glGetIntegerv(GL_SCISSOR_BOX, box.data());
  const glm::ivec2 from = glm::max(glm::ivec2(box[0], box[1]), glm::ivec2(0));
  const glm::ivec2 to = glm::min(glm::ivec2(box[0] + box[2], box[1] + box[3]), size_);
  const glm::ivec2 copied = glm::max(to - from, glm::ivec2(0));
  if (copies && float(copied.x) * float(copied.y) <= kMostCopied * float(size_.x) * float(size_.y)) {
    // A scissored copy would be drawn.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, surface_);
    glBlitFramebuffer(from.x, from.y, to.x, to.y, from.x, from.y, to.x, to.y, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, surface_);
    SetEnabled(GL_SCISSOR_TEST, scissors);
    return;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(true);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  restore_.Use();
  for (const auto& [unit, texture] : {std::pair{0, GLuint(color_)}, {1, depth_}}) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
  }
  glBindVertexArray(no_vertices_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthFunc(GL_LEQUAL);
  glFlush();
}

}  // namespace desktop
