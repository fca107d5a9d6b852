/*
 * Plays each run of the game in a forked child and turns the way that child ended into the test's
 * result. StartChild clears what the last run left, then forks; the child starts the game, plays
 * and exits with a status that tells whether anything failed. A killed child has no such status,
 * so its failures also go to a file and its clock to memory that both processes map.
 */
#include "support/journey.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/scene/frame.h"
#include "engine/scene/time.h"
#include "pack/files.h"

namespace test {
namespace {

// Where a run shows its parent the game's clock: null but in a run.
std::atomic<double>* shown_clock = nullptr;

// Runs as a frame finishes, so a kill in the middle of a frame leaves the clock of the one before.
const engine::FrameSystem kShowTheClock(engine::Stage::Finish, [] {
  if (shown_clock) shown_clock->store(engine::Time::real_time());
});

// Notes each failure of a run as it happens, so that one that is killed can tell its parent.
class FailureNote : public testing::EmptyTestEventListener {
 public:
  explicit FailureNote(std::filesystem::path file) : file_(std::move(file)) {}

  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (!result.failed()) return;
    // The stream is closed at once, which puts the text in the file; a buffer would die with a
    // killed process.
    std::ofstream(file_, std::ios::app) << result.file_name() << ":" << result.line_number() << ": " << result.message()
                                        << "\n";
  }

 private:
  std::filesystem::path file_;
};

// Must never return, or the child would carry on with the parent's test.
[[noreturn]] void RunChild(const desktop::Options& options, const Journey::Run& run, bool kill,
                           const Journey::Refusal& refused, const std::filesystem::path& failures,
                           std::atomic<double>* clock) {
  shown_clock = clock;
  testing::UnitTest::GetInstance()->listeners().Append(new FailureNote(failures));
  try {
    // Lives inside the try block so that the game quits before the status is chosen; std::exit
    // destroys no locals.
    std::optional<drive::Driver> driver;
    // Covers the start alone, so an exception from the run itself is not taken for a refusal.
    try {
      driver.emplace(options);
    } catch (const std::exception& error) {
      if (!refused) throw;
      refused(error);
    }
    if (driver) run(*driver);
    // A run that failed exits normally instead, and the parent, which expects SIGKILL, reports it.
    if (driver && kill && !testing::Test::HasFailure()) driver->Kill();
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
  std::exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
}

}  // namespace

Journey::Journey(desktop::Options initial) : options(std::move(initial)) {
  if (options.data_dir.empty()) options.data_dir = folder_ / "data";
  static_assert(std::atomic<double>::is_always_lock_free, "shared by two processes");
  // Mapped before the first fork and shared, as a child's writes to ordinary memory would stay in
  // its own copy.
  void* shared = mmap(nullptr, sizeof(std::atomic<double>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) throw std::system_error(errno, std::generic_category(), "Can't share the runs' clock");
  run_clock_ = new (shared) std::atomic<double>(0);
}

Journey::~Journey() { munmap(run_clock_, sizeof(std::atomic<double>)); }

void Journey::Play(const Run& run) { PlayInChild(run, false); }

void Journey::Play(const Run& run, const Refusal& refused) { PlayInChild(run, false, refused); }

void Journey::PlayAndKill(const Run& run) { PlayInChild(run, true); }

std::filesystem::path Journey::failures() const { return folder_ / "failures"; }

pid_t Journey::StartChild(const Run& run, bool kill, const Refusal& refused) {
  std::filesystem::remove(failures());
  run_clock_->store(0);
  // Output still buffered here would be copied into the child and printed twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) throw std::system_error(errno, std::generic_category(), "Can't start a run of the game");
  if (child == 0) RunChild(options, run, kill, refused, failures(), run_clock_);
  return child;
}

void Journey::PlayInChild(const Run& run, bool kill, const Refusal& refused) {
  if (testing::Test::HasFailure()) return;  // A run builds on those before it.
  const pid_t child = StartChild(run, kill, refused);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // An exit code of 1 arrives as wait status 256, so 0 means a normal exit without failures.
  const bool ended_as_planned = kill ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL : status == 0;
  EXPECT_TRUE(ended_as_planned) << "A run of the game ended with wait status " << status;
}

double Journey::PlayUntilKilled(const Run& run, std::chrono::steady_clock::duration delay) {
  using Clock = std::chrono::steady_clock;
  if (testing::Test::HasFailure()) return 0;
  const pid_t child = StartChild(run, /*kill=*/false);
  const Clock::time_point deadline = Clock::now() + delay;
  int status = 0;
  while (Clock::now() < deadline) {
    // Once this has collected the child, its pid may belong to another process, so the kill below
    // must not be reached.
    if (waitpid(child, &status, WNOHANG) == child) {
      ADD_FAILURE() << "A run of the game ended before it was killed, with wait status " << status;
      return run_clock_->load();
    }
    // Sleeps at most 5 ms, and less near the deadline: with 2 ms left it sleeps 2.
    std::this_thread::sleep_for(std::min<Clock::duration>(deadline - Clock::now(), std::chrono::milliseconds(5)));
  }
  kill(child, SIGKILL);
  EXPECT_EQ(waitpid(child, &status, 0), child);
  // Also catches a run that ended by itself between the last look and the kill.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "The run ended with wait status " << status;
  // The file exists only if something failed.
  if (const std::optional<std::string> failed = pack::ReadFile(failures()))
    ADD_FAILURE() << "The run failed before it was killed:\n" << *failed;
  return run_clock_->load();
}

void Journey::Remember(const std::string& name, const std::string& text) const {
  pack::WriteFile(folder_ / "notes" / name, text);
}

// Throws when there is no such note, which fails the run that asked.
std::string Journey::Recall(const std::string& name) const { return pack::ReadFile(folder_ / "notes" / name).value(); }

}  // namespace test
