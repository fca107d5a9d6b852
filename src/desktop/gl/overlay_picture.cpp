#include "desktop/gl/overlay_picture.h"

namespace desktop {

using namespace engine;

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
  shown_ = last_;
  ++revision_;
  return shows_ = true;
}

}  // namespace desktop
