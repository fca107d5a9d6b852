#include "desktop/window/stop_signals.h"

#include <SDL.h>
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace desktop {
namespace {

using Clock = std::chrono::steady_clock;

sigset_t Stops() {
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGINT);
  return stops;
}

// Straight to the standard error: the main thread may be inside the log when it is stuck.
[[noreturn]] void End(int signal, std::string_view why) {
  const std::string line = "mochi: " + std::string(why) + "; it ends with the files that it saved last\n";
  static_cast<void>(::write(STDERR_FILENO, line.data(), line.size()));
  std::_Exit(128 + signal);
}

}  // namespace

StopSignals::StopSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const sigset_t stops = Stops();
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  watcher_ = std::thread([this] { Watch(); });
}

StopSignals::~StopSignals() {
  done_ = true;
  watcher_.join();
}

// A signal closes the game as the window's close button does. Then it must go on finishing frames, and be gone in
// time; a second signal ends it at once.
void StopSignals::Watch() {
  const sigset_t stops = Stops();
  const timespec tick{.tv_sec = 0, .tv_nsec = 100'000'000};
  std::optional<Clock::time_point> asked;
  int asked_by = 0;
  uint64_t frames = 0;
  Clock::time_point last_frame;
  while (!done_) {
    const int signal = sigtimedwait(&stops, nullptr, &tick);
    const Clock::time_point now = Clock::now();
    if (signal > 0) {
      if (asked) End(signal, "it was asked to stop again");
      asked = last_frame = now;
      asked_by = signal;
      frames = frames_.load(std::memory_order_relaxed);
      SDL_Event close{};
      close.type = SDL_QUIT;
      SDL_PushEvent(&close);
      continue;
    }
    if (!asked) continue;
    if (const uint64_t done = frames_.load(std::memory_order_relaxed); done != frames) {
      frames = done;
      last_frame = now;
    }
    if (now - last_frame > kStuck) End(asked_by, "it was asked to stop in a frame that does not end");
    if (now - *asked > kCloseGrace) End(asked_by, "it was asked to stop and did not close in time");
  }
}

}  // namespace desktop
