// The SDL window, on the user's display or on none. It is the engine's graphics device for as long as it lives, unless
// the game runs unseen.
#pragma once

#include <filesystem>
#include <memory>

#include "desktop/launch/options.h"
#include "desktop/window/screen_copy.h"
#include "engine/math/math.h"

struct SDL_Window;

namespace desktop {

// The largest size of the same shape as `size` that fits in `area`; never larger than `size` itself.
glm::ivec2 FitInside(glm::ivec2 size, glm::ivec2 area);

// The threads that a driver filling pixels in software is given for a window's frames, of the machine's `processors`:
// half of them, and at most 8. A frame drawn round what changed covers a few of its tiles, and the frame waits for the
// last of its threads, so more of them add little and, on a machine busy with other work, each added one is another
// that may be put aside while the frame waits for it.
unsigned SoftwareDrawingThreads(unsigned processors);

// Gives the software driver that many threads of this machine's, unless the environment already says how many.
// Before the driver is loaded.
void ShareSoftwareDrawing();

class Window {
 public:
  // Unseen has no graphics device at all, so that what the game costs can be measured without a driver's.
  enum class Mode { OnScreen, Offscreen, Unseen };

  // Nothing of SDL's video or of GL is loaded until it is opened, or something is drawn.
  Window(const Options& options, Mode mode);
  Window(const Window&) = delete;
  ~Window();

  // Makes the window and a current context, once. Throws with one clear line.
  void Open();

  // In pixels, which on a dense display outnumber the points that SDL's events count in.
  glm::ivec2 pixel_size() const;
  // From SDL's points, top left, to the game's pixels, bottom left.
  engine::Vec2 ToScreen(engine::Vec2 point) const;

  // Call it between frames, so that the screen keeps one size within each.
  void ResizeScreen() const;

  // Both draw the scene as it stands.
  void SavePng(const std::filesystem::path& file);
  // Unless the screen would show just what it shows: then the window is left as it is, and nothing is drawn.
  void Present();
  // The window's pixels are gone, or may be: the next present draws them whatever the scene shows.
  void LoseScreen();
  // How often the window has been shown something new.
  int64_t presents() const { return presents_; }

 private:
  void StartVideo();
  // The requested size, made to fit the work area of the display that the window opens on.
  glm::ivec2 SizeOnDisplay() const;

  Mode mode_;
  glm::ivec2 requested_size_;
  bool fullscreen_;
  bool has_video_ = false;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<ScreenCopy> copy_;  // When the driver fills pixels in software and can show part of the screen.
  glm::ivec2 copied_size_{0, 0};      // Of the screen as the driver last learned of it.
  int64_t presents_ = 0;
};

}  // namespace desktop
