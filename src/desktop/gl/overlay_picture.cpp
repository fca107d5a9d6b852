#include "desktop/gl/overlay_picture.h"

#include "desktop/gl/changed_pixels.h"

namespace desktop {
namespace {

using namespace engine;

// Past this many, the two rectangles that the box round both would grow the least are joined.
constexpr size_t kMostHeld = 8;

float Area(const Rect& rect) { return rect.width() * rect.height(); }
Rect Joined(const Rect& a, const Rect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

// Round every pixel that the lists may fill, in pixels of `whole`: a pixel is filled where its middle lies within a
// flat, so no further than the whole pixels round the flat's corners.
void FindHeld(std::span<const DrawList> lists, const Rect& whole, std::vector<Rect>& held) {
  held.clear();
  const auto add = [&](const Rect& rect) {
    if (rect.empty()) return;
    held.push_back(rect);
    if (held.size() <= kMostHeld) return;
    size_t best_i = 0, best_j = 1;
    float least = kInfinity;
    for (size_t i = 0; i < held.size(); ++i) {
      for (size_t j = i + 1; j < held.size(); ++j) {
        const float growth = Area(Joined(held[i], held[j])) - Area(held[i]) - Area(held[j]);
        if (growth < least) std::tie(least, best_i, best_j) = std::tuple(growth, i, j);
      }
    }
    held[best_i] = Joined(held[best_i], held[best_j]);
    held.erase(held.begin() + static_cast<std::ptrdiff_t>(best_j));
  };
  for (const DrawList& list : lists) {
    if (list.background) return held.assign(1, whole);
    for (const DrawList::Flat& flat : list.flats()) {
      Rect around{Vec2(kInfinity), Vec2(-kInfinity)};
      for (const FlatVertex& vertex : std::span(list.vertices()).subspan(flat.first_vertex, flat.vertex_count)) {
        const std::optional<Vec2> pixel = PixelOf(list.view().world_to_clip, list.view().pixel_size, vertex.position);
        if (!pixel) return held.assign(1, whole);
        around = {glm::min(around.min, *pixel), glm::max(around.max, *pixel)};
      }
      add(Rect{glm::floor(around.min) - 1.0f, glm::ceil(around.max) + 1.0f}.Intersection(whole));
    }
  }
  // Those that overlap are laid as one, so that no pixel is laid twice.
  for (bool joins = true; joins;) {
    joins = false;
    for (size_t i = 0; i < held.size(); ++i) {
      for (size_t j = i + 1; j < held.size(); ++j) {
        if (!held[i].Overlaps(held[j])) continue;
        held[i] = Joined(held[i], held[j]);
        held.erase(held.begin() + static_cast<std::ptrdiff_t>(j--));
        joins = true;
      }
    }
  }
}

}  // namespace

OverlayPicture::OverlayPicture(glm::ivec2 size) : size_(size) {
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
}

bool OverlayPicture::Shows(std::span<const DrawList> lists, const std::function<void(const DrawList&)>& draw) {
  const bool keeps = now_.Describe(lists);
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
  FindHeld(lists, Rect{Vec2(0), Vec2(size_)}, holds_);
  shown_ = last_;
  ++revision_;
  return shows_ = true;
}

}  // namespace desktop
