#include "desktop/gl/overlay_picture.h"

#include <cstring>

#include "desktop/gl/texture_cache.h"

namespace desktop {
namespace {

using namespace engine;

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

void OverlayPicture::Look::Clear() {
  vertices.clear();
  flats.clear();
  revisions.clear();
  views.clear();
  sizes.clear();
}

bool OverlayPicture::Look::operator==(const Look& other) const {
  const auto same_flat = [](const DrawList::Flat& a, const DrawList::Flat& b) {
    return a.kind == b.kind && a.texture == b.texture && a.first_vertex == b.first_vertex &&
           a.vertex_count == b.vertex_count;
  };
  return SameBytes(vertices, other.vertices) && SameBytes(revisions, other.revisions) &&
         SameBytes(views, other.views) && sizes == other.sizes && std::ranges::equal(flats, other.flats, same_flat);
}

OverlayPicture::OverlayPicture(glm::ivec2 size) : size_(size) {
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
}

bool OverlayPicture::Describe(std::span<const DrawList> lists, Look& look) {
  look.Clear();
  for (const DrawList& list : lists) {
    look.views.emplace_back(list.view().world_to_clip, list.background.value_or(kClear));
    look.sizes.push_back(list.flats().size());
    look.vertices.insert(look.vertices.end(), list.vertices().begin(), list.vertices().end());
    for (const DrawList::Flat& flat : list.flats()) {
      if (IsDrawnInto(flat.texture.get())) return false;
      look.flats.push_back(flat);
      look.revisions.push_back(flat.texture ? flat.texture->revision() : 0);
    }
  }
  return true;
}

bool OverlayPicture::Shows(std::span<const DrawList> lists, const std::function<void(const DrawList&)>& draw) {
  const bool keeps = Describe(lists, now_);
  std::swap(now_, last_);
  if (!keeps) {
    last_.Clear();
    return shows_ = false;
  }
  if (shows_ && last_ == shown_) return true;
  if (!(last_ == now_)) return shows_ = false;

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  std::ranges::for_each(lists, draw);
  shown_ = last_;
  return shows_ = true;
}

}  // namespace desktop
