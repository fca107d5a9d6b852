#include "desktop/gl/still_picture.h"

#include "engine/render/material.h"
#include "engine/render/mesh/geometry.h"
#include "engine/render/render_texture.h"

namespace desktop {
namespace {

using namespace engine;

// Meshes that kept still beside the picture are taken into it after this many frames. Drawing it afresh costs about
// a frame drawn in full.
constexpr int kFramesBeforeTakingIn = 30;

// FNV-1a, over everything that goes into the drawing.
class Print {
 public:
  template <class T>
  Print& Add(const T& value) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ull;
    return *this;
  }
  uint64_t value() const { return hash_ | 1; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

// 0 for a mesh that may look different with nothing of its own changed.
uint64_t PrintOf(const DrawList::Solid& solid) {
  Print print;
  print.Add(solid.geometry.get()).Add(solid.geometry->revision).Add(solid.slot).Add(solid.transform);
  const Material& material = *solid.material;
  print.Add(material.shader());
  for (const ShaderProperty& property : material.shader()->properties) {
    print.Add(material.GetVector(property.name));
    if (property.type != ShaderProperty::Type::Texture) continue;
    const Ref<Texture> texture = material.GetTexture(property.name);
    if (dynamic_cast<const RenderTexture*>(texture.get())) return 0;
    print.Add(texture.get()).Add(texture ? texture->revision() : 0);
  }
  return print.value();
}

uint64_t PrintOfScene(const DrawList& list, glm::ivec2 size) {
  const View& view = list.view();
  const Light& light = list.light;
  Print print;
  print.Add(size).Add(view.world_to_clip).Add(view.position).Add(view.rotation).Add(view.orthographic);
  print.Add(light.sky).Add(light.ground).Add(light.key).Add(light.direction).Add(light.rim).Add(light.crease);
  print.Add(list.background.value_or(kClear));
  return print.value();
}

// Takes one of `print` out of the sorted `prints`, when it is there.
bool TakeOut(std::vector<uint64_t>& prints, uint64_t print) {
  const auto found = std::ranges::lower_bound(prints, print);
  if (print == 0 || found == prints.end() || *found != print) return false;
  prints.erase(found);
  return true;
}

}  // namespace

StillPicture::StillPicture(GLuint surface, glm::ivec2 size) : surface_(surface), size_(size) {
  glBindFramebuffer(GL_FRAMEBUFFER, picture_);
  for (const auto& [buffer, attachment, format] : {std::tuple{GLuint(color_), GL_COLOR_ATTACHMENT0, GL_RGBA8},
                                                   {depth_, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24}}) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, surface_);
}

int StillPicture::DrawOpaque(const DrawList& list, const std::function<void()>& clear,
                             const std::function<void(const DrawList::Solid&)>& draw) {
  const std::vector<DrawList::Solid>& solids = list.opaque();
  std::vector<uint64_t> prints;
  for (const DrawList::Solid& solid : solids) prints.push_back(PrintOf(solid));
  std::vector<uint64_t> now = prints;
  std::erase(now, 0);
  std::ranges::sort(now);

  // Kept still: drawn alike in the last frame, and so likely to be drawn alike in the next.
  std::vector<uint64_t> still;
  std::ranges::set_intersection(now, last_, std::back_inserter(still));
  last_ = now;
  const uint64_t scene = PrintOfScene(list, size_);
  const bool holds = scene_ == scene && std::ranges::includes(now, held_);
  const bool lacks_still = still.size() > held_.size() && ++frames_held_ > kFramesBeforeTakingIn;

  int drawn = 0;
  std::vector<uint64_t> in_picture = held_;
  if (holds && !lacks_still) {
    CopyBetween(picture_, surface_);
  } else {
    // The still meshes go first, into a new picture.
    clear();
    scene_ = 0;
    held_.clear();
    pinned_.clear();
    in_picture = still;
    for (size_t i = 0; i < solids.size() && !still.empty(); ++i) {
      if (!TakeOut(still, prints[i])) continue;
      draw(solids[i]);
      ++drawn;
      pinned_.emplace_back(solids[i].geometry);
      held_.push_back(prints[i]);
    }
    if (!held_.empty()) {
      CopyBetween(surface_, picture_);
      std::ranges::sort(held_);
      scene_ = scene;
      frames_held_ = 0;
    }
  }
  for (size_t i = 0; i < solids.size(); ++i) {
    if (TakeOut(in_picture, prints[i])) continue;
    draw(solids[i]);
    ++drawn;
  }
  return drawn;
}

void StillPicture::CopyBetween(GLuint from, GLuint to) const {
  CopyPixels(from, to, size_, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, surface_);
}

}  // namespace desktop
