// The record of the services' calls, which log hooks and the statistics client's threads write as well as the game.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>
#include <ranges>
#include <thread>

#include "desktop/services/local_record.h"
#include "engine/services/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace desktop {
namespace {

using engine::FileFaultInjector;
using engine::FileStep;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kThreads = 4;
constexpr int kLinesEach = 100;

void AddFromThreads(LocalRecord& record, std::string_view what) {
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&record, what, thread] {
      for (int line = 0; line < kLinesEach; ++line) {
        record.Add(fmt::format("{} {}", what, thread), {{"line", std::to_string(line)}});
      }
    });
  }
}

// Lines written at once from several threads stay whole; a full disk costs the lines that it refused, is logged once
// however many threads meet it, and the record goes on once the disk has room.
TEST(LocalRecord, LinesFromManyThreadsStayWholeAndAFullDiskCostsOnlyItsOwn) {
  const test::TempDir folder;
  const test::LogCapture log;
  LocalRecord record(folder / "services.log");
  AddFromThreads(record, "call");
  {
    const FileFaultInjector full_disk([](FileStep, const std::filesystem::path&) { return true; }, ENOSPC);
    AddFromThreads(record, "refused");
  }
  record.Add("after");

  const std::vector<std::string> lines = record.ReadLines();
  ASSERT_EQ(lines.size(), kThreads * kLinesEach + 1);
  std::map<std::string, int> next_line;
  for (const std::string& line : lines | std::views::take(kThreads * kLinesEach)) {
    const std::string caller = line.substr(0, line.find(" line="));
    EXPECT_EQ(line, fmt::format("{} line={}", caller, next_line[caller]++));
  }
  EXPECT_EQ(next_line.size(), size_t{kThreads});
  EXPECT_EQ(lines.back(), "after");
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("Can't record the services' calls")));
}

// A long run's calls, such as the clicks of a window opened and closed again and again, keep the record's two files
// within their bound, and the latest lines in their order; a new run starts with neither file of the last.
TEST(LocalRecord, ALongRunKeepsItsLatestLinesWithinTheBound) {
  const test::TempDir folder;
  constexpr uintmax_t kLimit = 1000;
  constexpr int kLines = 600;
  {
    LocalRecord record(folder / "services.log", kLimit);
    for (int line = 0; line < kLines; ++line)
      record.Add("analytics.event game.gui.cat_button.click", {{"n", std::to_string(line)}});
    for (const char* name : {"services.log", "services.log.1"}) {
      EXPECT_LE(std::filesystem::file_size(folder / name), kLimit) << name;
    }
    const std::vector<std::string> lines = record.ReadLines();
    ASSERT_GT(lines.size(), kLimit / 50);
    for (size_t index = 0; index < lines.size(); ++index) {
      EXPECT_EQ(lines[index],
                fmt::format("analytics.event game.gui.cat_button.click n={}", kLines - lines.size() + index));
    }
  }
  LocalRecord next(folder / "services.log", kLimit);
  EXPECT_THAT(next.ReadLines(), testing::IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(folder / "services.log.1"));
}

// A record that the disk fails to read on the way gives what it read, and says why it stopped.
TEST(LocalRecord, ARecordThatFailsToReadSaysWhy) {
  const test::TempDir folder;
  const test::LogCapture log;
  std::filesystem::create_directory(folder / "services.log");  // Which opens, and fails at its first read.
  EXPECT_THAT(LocalRecord(folder / "services.log").ReadLines(), testing::IsEmpty());
  EXPECT_THAT(log.errors, testing::Contains(AllOf(HasSubstr("past its first 0 lines"), HasSubstr("services.log"))));
}

}  // namespace
}  // namespace desktop
