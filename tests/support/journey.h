// A journey that outlasts one run of the game. There is one game to a process, so each run is a child process, and
// all of them share a data folder. A journey of a single run needs only a drive::Driver.
//
//   test::Journey journey;
//   journey.Play([](drive::Driver& game) { game.Tap("Buy"); });
//   journey.Play([](drive::Driver& game) { EXPECT_EQ(game.Text("Coins"), "90"); });
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

#include "drive/driver.h"
#include "support/temp_dir.h"

namespace test {

class Journey {
 public:
  using Run = std::function<void(drive::Driver&)>;
  // Given why the game could not start, as its player's box would be.
  using Refusal = std::function<void(const std::exception&)>;

  explicit Journey(desktop::Options options = {});
  Journey(const Journey&) = delete;
  ~Journey();

  // Starts the game, plays and quits. An expectation that fails in there, or an exception, fails the test.
  void Play(const Run& run);
  // The same, for a start that may fail: then the run is not played, and `refused` is given the reason.
  void Play(const Run& run, const Refusal& refused);
  // The same, but the game is killed at the end.
  void PlayAndKill(const Run& run);
  // Kills the game from outside once the delay has passed, wherever it is; the run must not end before. Gives the
  // game's clock at the kill, as the last frame to end left it. That clock moves with the frames, which a busy machine
  // slows, and the game's own delays, such as that of a save, go by it: what the game owes by the kill is measured on
  // it, and not on the machine's clock. An expectation that failed before the kill fails the test as well.
  double PlayUntilKilled(const Run& run, std::chrono::steady_clock::duration delay);

  // What a run sets in variables dies with its process. These outlive it.
  void Remember(const std::string& name, const std::string& text) const;
  std::string Recall(const std::string& name) const;

  desktop::Options options;  // Of the next run.

 private:
  void PlayInChild(const Run& run, bool kill, const Refusal& refused = nullptr);
  pid_t StartChild(const Run& run, bool kill, const Refusal& refused = nullptr);
  std::filesystem::path failures() const;  // What the last run noted.

  TempDir folder_;
  // Shared with each run, which sets it at the end of each frame.
  std::atomic<double>* run_clock_;
};

}  // namespace test
