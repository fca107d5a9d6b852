#include "desktop/gl/kept_screen.h"

#include "desktop/gl/still_picture.h"

namespace desktop {
namespace {

using namespace engine;

// Past this share of the screen, drawing round the changes costs more than drawing it all again; more so when the
// picture must then be laid on the target.
constexpr float kMostChanged = 0.5f;
constexpr float kMostChangedUnderCopy = 0.25f;
// Flats smooth their own edges, within their polygons: a pixel round them changes only by rounding.
constexpr float kMargin = 1;
// Each is a pass over the flats that reach it.
constexpr size_t kMostChanges = 8;

}  // namespace

KeptScreen::KeptScreen(glm::ivec2 size) : size_(size), changed_(size, kMargin, kMostChanges) {}

int KeptScreen::Draw(std::span<const DrawList> lists, GLuint target, bool keeps, const DrawFlats& draw) {
  changed_.Begin();
  places_.clear();
  uint64_t views = 0;
  for (const DrawList& list : lists) {
    const uint64_t view = PrintOfView(list);
    views = Joined(view, views);
    for (const DrawList::Flat& flat : list.flats()) {
      const auto polygon = std::span(list.vertices()).subspan(flat.first_vertex, flat.vertex_count);
      const Rect around = changed_.Around(list.view(), polygon | std::views::transform(&FlatVertex::position));
      places_.push_back(around);
      changed_.Add(Joined(PrintOf(list, flat), view), around);
    }
  }
  changed_.End(std::exchange(views_, views) == views);
  if (std::exchange(keeps_, keeps) != keeps) holds_ = false;

  const Rect whole{{0, 0}, Vec2(size_)};
  float area = 0;
  for (const Rect& rect : changed_.rects()) area += rect.width() * rect.height();
  const bool busy =
      changed_.everything() || area > (keeps ? kMostChanged : kMostChangedUnderCopy) * whole.width() * whole.height();
  changes_.assign(1, whole);
  if (busy && !keeps) {
    // It may go on changing so: it is not kept.
    holds_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    for (const DrawList& list : lists) draw(list, list.flats());
    return 0;
  }

  if (!keeps && !picture_) {
    picture_.emplace();
    glBindTexture(GL_TEXTURE_2D, picture_->color);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size_.x, size_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, picture_->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_->color, 0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, keeps ? target : GLuint(picture_->framebuffer));
  if (busy || !holds_) {
    for (const DrawList& list : lists) draw(list, list.flats());
  } else {
    // Each change is drawn again from the background up, with only the flats that reach it.
    changes_.assign(changed_.rects().begin(), changed_.rects().end());
    glEnable(GL_SCISSOR_TEST);
    for (const Rect& rect : changes_) {
      glScissor(RoundToInt(rect.min.x), RoundToInt(rect.min.y), RoundToInt(rect.width()), RoundToInt(rect.height()));
      const Rect* place = places_.data();
      for (const DrawList& list : lists) {
        reaching_.clear();
        for (const DrawList::Flat& flat : list.flats()) {
          if ((place++)->Overlaps(rect)) reaching_.push_back(flat);
        }
        draw(list, reaching_);
      }
    }
    glDisable(GL_SCISSOR_TEST);
  }
  holds_ = true;
  if (keeps) return 0;
  CopyPixels(picture_->framebuffer, target, size_, GL_COLOR_BUFFER_BIT);
  changes_.assign(1, whole);
  return 1;
}

}  // namespace desktop
