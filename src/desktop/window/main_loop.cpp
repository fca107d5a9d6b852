/*
 * Each turn drains the waiting events, runs and presents one frame, reports it to StopSignals,
 * then sleeps until the next is due. Pausing is kept in Application, and while it lasts the loop
 * blocks on events instead of drawing. The first request to close starts a deadline, which is
 * checked after each frame.
 */
#include "desktop/window/main_loop.h"

#include <SDL.h>

#include <thread>

#include "desktop/window/input_events.h"
#include "desktop/window/stop_signals.h"
#include "desktop/window/window.h"
#include "engine/input/input_feed.h"
#include "engine/scene/frame.h"
#include "engine/scene/time.h"
#include "engine/services/application.h"
#include "engine/services/device.h"
#include "engine/services/service.h"

namespace desktop {
namespace {

using namespace engine;

// Longer than the game's last call to its server can take.
constexpr std::chrono::seconds kCloseGrace{15};

void FollowSleepTimeout() {
  const bool may_sleep = Service<Device>().sleep_timeout != Device::kNeverSleep;
  // SDL is told only of a change, though this runs every frame.
  if (may_sleep == static_cast<bool>(SDL_IsScreenSaverEnabled())) return;
  may_sleep ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
}

}  // namespace

void MainLoop::Run() {
  while (!Application::quit_requested()) {
    // The pause is looked at again before each event, so the event that ends it also ends the
    // blocking wait, and a frame follows.
    SDL_Event event;
    while (Application::is_paused() ? SDL_WaitEvent(&event) : SDL_PollEvent(&event)) Handle(event);
    RunFrame();
    StopSignals::FrameDone();
    WaitForNextFrame();
    // This comes before the 20 seconds after which StopSignals ends the process.
    if (close_deadline_ && Clock::now() > *close_deadline_) Application::Quit();
  }
}

void MainLoop::Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) return RequestClose();
  if (event.type != SDL_WINDOWEVENT) return FeedInput(event, window_);
  switch (event.window.event) {
    // A game that is closing is not paused, as it needs frames to save and quit.
    case SDL_WINDOWEVENT_MINIMIZED: return SetPaused(!close_deadline_);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: window_.LoseScreen(); return SetPaused(false);
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: return window_.LoseScreen();
  }
}

// The game saves and quits on Escape. Should it not, the window still closes: after a while, or when asked again.
void MainLoop::RequestClose() {
  // A paused loop would go on waiting for events, and no frame would see the Escape.
  SetPaused(false);
  if (close_deadline_) return Application::Quit();
  close_deadline_ = Clock::now() + kCloseGrace;
  InputFeed::Press(Key::Escape);
  InputFeed::Release(Key::Escape);
}

void MainLoop::SetPaused(bool paused) {
  // Time spent paused is dropped: after a minute away, the next frame does not get 60 seconds of
  // elapsed time.
  if (Application::is_paused()) last_frame_ = Clock::now();
  Application::SetPaused(paused);
}

void MainLoop::RunFrame() {
  const Clock::time_point now = Clock::now();
  const std::chrono::duration<float> elapsed = now - std::exchange(last_frame_, now);
  window_.ResizeScreen();
  Frame::Run(elapsed.count());
  window_.Present();
  FollowSleepTimeout();
}

// A late frame is not made up for.
void MainLoop::WaitForNextFrame() {
  const int rate = Time::target_frame_rate();
  if (rate <= 0) return;
  // At 50 frames a second the step is 20 ms. If the last frame was due at 100 ms and it is now
  // 105, this one waits until 120; if it is now 150, it starts at once and later ones count from
  // 150.
  next_frame_ = std::max(next_frame_ + Clock::duration(std::chrono::seconds(1)) / rate, Clock::now());
  std::this_thread::sleep_until(next_frame_);
}

}  // namespace desktop
