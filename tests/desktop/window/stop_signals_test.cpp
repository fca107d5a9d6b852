#include "desktop/window/stop_signals.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace desktop {
namespace {

using namespace std::chrono_literals;

// Runs the game's part in a process of its own, signalled as `kill` would, and gives how it ended.
int ExitOf(const std::function<void()>& game) {
  const pid_t child = fork();
  if (child == 0) {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    const StopSignals stops;
    kill(getpid(), SIGTERM);
    game();
    _exit(99);
  }
  int status = 0;
  for (auto waited = 0ms; waitpid(child, &status, WNOHANG) == 0; waited += 50ms) {
    if (waited > 2 * StopSignals::kCloseGrace) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(50ms);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Frames go on until the game closes, as the close button would have it.
void FramesUntilClosed() {
  for (;;) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
      if (event.type == SDL_QUIT) _exit(0);
    }
    StopSignals::FrameDone();
    std::this_thread::sleep_for(16ms);
  }
}

// Signals that come together are taken as one, so the second comes once the first has been taken.
void FramesThatNeverCloseAndASecondSignal() {
  for (int frame = 0;; ++frame) {
    if (frame == 30) kill(getpid(), SIGTERM);
    StopSignals::FrameDone();
    std::this_thread::sleep_for(16ms);
  }
}

TEST(StopSignals, CloseTheGameAsItsWindowWouldAndEndOneThatCannotClose) {
  EXPECT_EQ(ExitOf(FramesUntilClosed), 0) << "The game closed itself, and saved";
  EXPECT_EQ(ExitOf([] { std::this_thread::sleep_for(StopSignals::kCloseGrace * 2); }), 128 + SIGTERM)
      << "A frame that does not end";
  EXPECT_EQ(ExitOf(FramesThatNeverCloseAndASecondSignal), 128 + SIGTERM) << "A second signal";
}

}  // namespace
}  // namespace desktop
