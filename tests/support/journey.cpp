#include "support/journey.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "pack/files.h"

namespace test {
namespace {

[[noreturn]] void RunChild(const desktop::Options& options, const Journey::Run& run, bool kill) {
  try {
    drive::Driver driver(options);
    run(driver);
    if (kill && !testing::Test::HasFailure()) driver.Kill();
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
  std::exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
}

}  // namespace

Journey::Journey(desktop::Options initial) : options(std::move(initial)) {
  if (options.data_dir.empty()) options.data_dir = folder_ / "data";
}

void Journey::Play(const Run& run) { PlayInChild(run, false); }

void Journey::PlayAndKill(const Run& run) { PlayInChild(run, true); }

void Journey::PlayInChild(const Run& run, bool kill) {
  if (testing::Test::HasFailure()) return;  // A run builds on those before it.
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) RunChild(options, run, kill);

  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  const bool ended_as_planned = kill ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL : status == 0;
  EXPECT_TRUE(ended_as_planned) << "A run of the game ended with wait status " << status;
}

void Journey::Remember(const std::string& name, const std::string& text) const {
  pack::WriteFile(folder_ / "notes" / name, text);
}

std::string Journey::Recall(const std::string& name) const { return pack::ReadFile(folder_ / "notes" / name).value(); }

}  // namespace test
