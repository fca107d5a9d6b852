// Shows a window's back buffer by copying parts of it to the screen, where X's GL driver can: the back buffer then
// keeps what was drawn into it, and a frame need draw and send only what changed.
#pragma once

#include <memory>
#include <span>

#include "engine/math/shapes.h"

struct SDL_Window;

namespace desktop {

class ScreenCopy {
 public:
  // For the window's current context, or null where its driver cannot copy part of a back buffer.
  static std::unique_ptr<ScreenCopy> For(SDL_Window* window);

  // In pixels from the lower left corner. Flushes what was drawn first.
  void Copy(std::span<const engine::Rect> rects) const;

 private:
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);

  ScreenCopy(void* display, unsigned long drawable, CopySubBuffer copy)
      : display_(display), drawable_(drawable), copy_(copy) {}

  void* display_;
  unsigned long drawable_;
  CopySubBuffer copy_;
};

}  // namespace desktop
