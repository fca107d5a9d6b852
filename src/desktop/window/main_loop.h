// Runs the game in its window, at the pace it asks for, until it quits.
#pragma once

#include <chrono>
#include <optional>

union SDL_Event;

namespace desktop {

class Window;

class MainLoop {
 public:
  explicit MainLoop(Window& window) : window_(window) {}

  void Run();

 private:
  using Clock = std::chrono::steady_clock;

  void Handle(const SDL_Event& event);
  void RequestClose();
  void SetPaused(bool paused);
  void RunFrame();
  void WaitForNextFrame();

  Window& window_;
  Clock::time_point last_frame_ = Clock::now();
  Clock::time_point next_frame_ = Clock::now();
  std::optional<Clock::time_point> close_deadline_;
};

}  // namespace desktop
