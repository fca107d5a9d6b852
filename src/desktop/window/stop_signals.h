// Makes SIGTERM and SIGINT close the game as its window's close button does, at any moment: a game that is stuck in
// one frame, or that does not close in time, is ended where it stands, with the files that it saved last.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace desktop {

class StopSignals {
 public:
  // How long the game may go without finishing a frame, once it is asked to stop.
  static constexpr std::chrono::milliseconds kStuck{2000};
  // How long it has to save and close. The main loop lets the close take 15 seconds.
  static constexpr std::chrono::seconds kCloseGrace{20};

  // Before any other thread is started, so that none of them takes the signals.
  StopSignals();
  StopSignals(const StopSignals&) = delete;
  ~StopSignals();

  // From the main loop, after each frame.
  static void FrameDone() { frames_.fetch_add(1, std::memory_order_relaxed); }

 private:
  void Watch();

  static inline std::atomic<uint64_t> frames_ = 0;
  std::atomic<bool> done_ = false;
  std::thread watcher_;
};

}  // namespace desktop
