// One game to a process: when several tests are selected, the program runs itself again for each.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/log_capture.h"

namespace {

// The child runs this same binary with a filter for one test. A wait status of 0 means a normal
// exit with code 0, so a failed test, a crash and a failed spawn all count as not passing.
bool PassesInOwnProcess(std::string program, const std::string& test) {
  std::string filter = "--gtest_filter=" + test;
  char* const arguments[] = {program.data(), filter.data(), nullptr};
  pid_t child = 0;
  int status = 0;
  // Children inherit this. The parent's own `quiet` was read earlier, when Isolation was built, so
  // it keeps its value.
  setenv("MOCHI_QUIET_TESTS", "1", 1);
  return posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments, environ) == 0 &&
         waitpid(child, &status, 0) == child && status == 0;
}

std::vector<std::string> SelectedTests(const testing::UnitTest& tests) {
  std::vector<std::string> names;
  for (int i = 0; i < tests.total_test_suite_count(); ++i) {
    const testing::TestSuite& suite = *tests.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const testing::TestInfo& test = *suite.GetTestInfo(j);
      if (test.should_run()) names.push_back(fmt::format("{}.{}", suite.name(), test.name()));
    }
  }
  return names;
}

class Isolation : public testing::EmptyTestEventListener {
 public:
  explicit Isolation(std::string program) : program_(std::move(program)) {}

  void OnTestProgramStart(const testing::UnitTest& tests) override {
    const std::vector<std::string> names = SelectedTests(tests);
    // A single selected test runs in this process, which is what stops children from spawning
    // children.
    if (names.size() == 1) return;
    std::vector<std::string> failed = names;
    std::erase_if(failed, [&](const std::string& name) { return PassesInOwnProcess(program_, name); });
    for (const std::string& name : failed) fmt::print("FAILED {}\n", name);
    fmt::print("{} passed, {} failed\n", names.size() - failed.size(), failed.size());
    // Leaves before gtest runs a test in the parent. Selecting no test counts as a failure, so a
    // mistyped filter does not pass.
    std::exit(failed.empty() && !names.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
  }

  // In a quiet child the default printer is gone, so failures are printed here.
  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (quiet && result.failed()) fmt::print(stderr, "{}\n", testing::PrintToString(result));
  }

  const bool quiet = std::getenv("MOCHI_QUIET_TESTS") != nullptr;

 private:
  std::string program_;
};

void FailOnStrayException(const engine::LogEntry& entry) {
  // Each entry is offered first, and only an exception that no capture took fails the test.
  if (!test::LogCapture::Offer(entry) && entry.type == engine::LogType::Exception) {
    ADD_FAILURE() << "An exception was logged: " << entry.text;
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  auto* isolation = new Isolation(argv[0]);
  // Release passes ownership to the caller, hence the delete. Appended listeners belong to gtest.
  if (isolation->quiet) delete listeners.Release(listeners.default_result_printer());
  listeners.Append(isolation);
  engine::EngineLog::SetPrintThreshold(std::getenv("MOCHI_VERBOSE") ? engine::LogType::Info : engine::LogType::Error);
  engine::EngineLog::AddHook(FailOnStrayException);
  return RUN_ALL_TESTS();
}
