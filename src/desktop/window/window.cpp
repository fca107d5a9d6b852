#include "desktop/window/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>

// Mesa's software driver loses track of some of the shaders that it has compiled.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\nleak:libLLVM\n"; }
#endif

#include "desktop/gl/gl_device.h"
#include "desktop/pictures/png.h"
#include "engine/base/engine_log.h"
#include "engine/render/rendering.h"
#include "engine/render/screen.h"
#include "engine/services/service.h"

namespace desktop {
namespace {

using namespace engine;

constexpr glm::ivec2 kSmallestWindow{480, 270};

const char* Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

[[noreturn]] void FailWithoutDisplay() {
  throw Exception(fmt::format(R"(Cannot open a display (tried DISPLAY="{}" and WAYLAND_DISPLAY="{}"))",
                              Environment("DISPLAY"), Environment("WAYLAND_DISPLAY")));
}

// The one that the window provided, unless another took its place.
GlDevice* Device() { return dynamic_cast<GlDevice*>(FindService<GraphicsDevice>()); }

// Mesa leaks when it is unloaded, so the one leak check comes before that and not at exit.
void CheckForLeaks() {
#if __has_feature(address_sanitizer)
  __lsan_do_leak_check();
#endif
}

}  // namespace

glm::ivec2 FitInside(glm::ivec2 size, glm::ivec2 area) {
  if (size.x <= 0 || size.y <= 0 || area.x <= 0 || area.y <= 0) return size;
  const double scale = std::min({1.0, static_cast<double>(area.x) / size.x, static_cast<double>(area.y) / size.y});
  return glm::max(glm::ivec2(glm::floor(glm::dvec2(size) * scale)), 1);
}

unsigned SoftwareDrawingThreads(unsigned processors) { return std::clamp(processors / 2, 1u, 8u); }

void ShareSoftwareDrawing() {
  setenv("LP_NUM_THREADS", std::to_string(SoftwareDrawingThreads(std::thread::hardware_concurrency())).c_str(),
         /*overwrite=*/0);
}

Window::Window(const Options& options, Mode mode)
    : mode_(mode), requested_size_(options.width, options.height), fullscreen_(options.fullscreen) {
  // What is drawn offscreen repeats from run to run. The software driver shares the tiles of a frame out among threads
  // of its own, and how they share them now and then rounds a colour of a few tiles by a step; so it fills them all on
  // the drawing thread. Set before the driver is loaded; asked for threads, it has them.
  if (mode == Mode::Offscreen) setenv("LP_NUM_THREADS", "0", /*overwrite=*/0);
  if (mode == Mode::OnScreen) ShareSoftwareDrawing();
  if (mode != Mode::Unseen) Provide<GraphicsDevice>(std::make_unique<GlDevice>([this] { Open(); }));
  ResizeScreen();
}

Window::~Window() {
  Provide<GraphicsDevice>(nullptr);
  if (!has_video_) return;
  if (context_) {
    CheckForLeaks();
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::StartVideo() {
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Left to choose, SDL falls back on its offscreen driver, and the game would run unseen.
  const char* drivers = *Environment("WAYLAND_DISPLAY") ? "x11,wayland" : "x11";
  if (mode_ == Mode::Offscreen) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_DEFAULT);
  }
  has_video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (has_video_) return;
  if (mode_ == Mode::OnScreen) FailWithoutDisplay();
  throw Exception(fmt::format("Cannot draw offscreen: {}", SDL_GetError()));
}

void Window::Open() {
  if (context_) return;
  if (mode_ == Mode::Unseen) throw Exception("Nothing is drawn in a run without a graphics device");
  if (!has_video_) StartVideo();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (mode_ == Mode::OnScreen) {
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
  const int center = SDL_WINDOWPOS_CENTERED;
  if (mode_ == Mode::OnScreen && !window_) requested_size_ = SizeOnDisplay();
  if (!window_) window_ = SDL_CreateWindow("Mochi", center, center, requested_size_.x, requested_size_.y, flags);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!context_) throw Exception(fmt::format("Cannot open a window with OpenGL ES 3: {}", SDL_GetError()));

  const glm::ivec2 smallest = glm::min(kSmallestWindow, requested_size_);
  SDL_SetWindowMinimumSize(window_, smallest.x, smallest.y);
  SDL_GL_SetSwapInterval(1);
  if (mode_ == Mode::OnScreen) ResizeScreen();
  if (mode_ == Mode::OnScreen &&
      EdgeSmoothingFor(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) == EdgeSmoothing::Filter) {
    copy_ = ScreenCopy::For(window_);
  }
}

glm::ivec2 Window::SizeOnDisplay() const {
  SDL_Rect usable;
  // A centred window opens on the first display.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return requested_size_;
  const glm::ivec2 fitted = FitInside(requested_size_, {usable.w, usable.h});
  if (fitted != requested_size_) {
    EngineLog::Info(fmt::format("The window is {}x{}, as large as the screen's work area allows", fitted.x, fitted.y));
  }
  return fitted;
}

glm::ivec2 Window::pixel_size() const {
  glm::ivec2 size = requested_size_;
  if (window_) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return glm::max(size, 1);
}

Vec2 Window::ToScreen(Vec2 point) const {
  glm::ivec2 points = requested_size_;
  if (window_) SDL_GetWindowSize(window_, &points.x, &points.y);
  const Vec2 fraction = point / Vec2(glm::max(points, 1));
  return Vec2(fraction.x, 1 - fraction.y) * Vec2(pixel_size());
}

void Window::ResizeScreen() const {
  const glm::ivec2 size = pixel_size();
  Screen::Resize(size.x, size.y);
}

void Window::SavePng(const std::filesystem::path& file) {
  Open();
  Rendering::DrawScreen();
  const glm::ivec2 size = pixel_size();
  std::vector<uint32_t> pixels(static_cast<size_t>(size.x) * size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (int y = 0; y < size.y / 2; ++y) {
    const auto row = pixels.begin() + y * size.x;
    std::swap_ranges(row, row + size.x, pixels.end() - (y + 1) * size.x);
  }

  const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_XBGR8888),
      SDL_FreeSurface);
  if (!surface) throw Exception(fmt::format("Cannot write {}: {}", file.string(), SDL_GetError()));
  WritePng(*surface, file);
}

// The driver learns of a new size of the window only as the screen is swapped, and until then copies a part of the
// back buffer as if it had the old one. So at each new size the screen is swapped once, and then drawn and copied
// whole, as a swap may leave nothing in the back buffer.
void Window::Present() {
  GlDevice* device = Device();
  if (!device) return;
  const bool copies = copy_ && pixel_size() == copied_size_;
  if (copy_ && !copies) device->LoseScreen();
  device->set_screen_kept(copies);
  bool drawn = false;
  Guarded([&] { drawn = device->DrawToPresent(Rendering::DrawScreen); });
  if (!drawn) return;
  if (copies) {
    copy_->Copy(device->screen_changes());
  } else {
    SDL_GL_SwapWindow(window_);
    if (copy_) {
      copied_size_ = pixel_size();
      device->LoseScreen();
    }
  }
  ++presents_;
}

void Window::LoseScreen() {
  if (GlDevice* device = Device()) device->LoseScreen();
}

}  // namespace desktop
