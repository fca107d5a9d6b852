#include "desktop/services/file_preferences.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <future>

#include "engine/scene/time.h"
#include "engine/services/files.h"
#include "support/disk_faults.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::FileFaultInjector;
using engine::FileStep;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// The previous copy's five steps, then the file's own.
constexpr int kStepsOfAFlush = 10;

class FilePreferencesTest : public testing::Test {
 protected:
  void Store(const std::string& game) { FilePreferences(file).SetString("data", game); }
  std::string Stored() { return FilePreferences(file).GetString("data"); }

  // What a start would find if the game were killed now.
  std::string StoredAtThisMoment() {
    test::TempDir copy;
    fs::copy(folder.path(), copy.path());
    return FilePreferences(copy / "preferences").GetString("data");
  }

  test::TempDir folder;
  fs::path file = folder / "preferences";
  test::LogCapture log;
};

// Lets the writer's own thread try, for as long as it may take.
bool AwaitStatus(const FilePreferences& preferences, bool failing) {
  for (const auto deadline = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < deadline;) {
    if (preferences.store_status().failing == failing) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

TEST_F(FilePreferencesTest, KeepsValuesAndTheirTypesInAnOwnerOnlyFile) {
  const std::string bytes("a\0\n\xff", 4);
  {
    FilePreferences preferences(file);
    preferences.SetInt("int", INT32_MIN);
    preferences.SetFloat("whole", 1);
    preferences.SetFloat("float", 0.1f);
    preferences.SetInt("text", 1);
    preferences.SetString("text", bytes);
    preferences.SetInt("gone", 1);
    preferences.DeleteKey("gone");
  }
  {
    FilePreferences preferences(file);
    EXPECT_EQ(preferences.GetInt("int"), INT32_MIN);
    EXPECT_EQ(preferences.GetFloat("whole"), 1);
    EXPECT_EQ(preferences.GetFloat("float"), 0.1f);
    EXPECT_EQ(preferences.GetString("text"), bytes);
    EXPECT_EQ(preferences.GetInt("text", 7), 7);
    EXPECT_FALSE(preferences.HasKey("gone"));
    preferences.DeleteAll();
  }
  EXPECT_FALSE(FilePreferences(file).HasKey("int"));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FilePreferencesTest, WritesUnaskedOnAnotherThread) {
  std::promise<std::thread::id> written;
  int syncs = 0;  // Of the file, then of its folder, once it has taken the temporary's place.
  FileFaultInjector watch([&](FileStep step, const fs::path& path) {
    if (step == FileStep::Sync && path == file && ++syncs == 2) written.set_value(std::this_thread::get_id());
    return false;
  });
  FilePreferences preferences(file);
  preferences.SetString("data", "new");
  auto writer = written.get_future();
  ASSERT_EQ(writer.wait_for(30s), std::future_status::ready);
  EXPECT_NE(writer.get(), std::this_thread::get_id());
  EXPECT_EQ(StoredAtThisMoment(), "new");
}

// A frame as the game's owner of the preferences runs it while the clock moves with the frames.
void RunFrame(FilePreferences& preferences) {
  engine::Time::BeginFrame(1.0f / 60);
  preferences.WriteIfDue();
}

// A driven run's clock moves only with its frames, which go much faster or slower than the device's clock: the write
// comes on the frame half a second of that clock after the change, however long that takes on the device, and that
// frame sees how it went. The clock is set in a child, so that the other tests keep the device's.
TEST_F(FilePreferencesTest, WritesOnTheFrameThatTheGamesClockMakesDueWhenItMovesWithTheFrames) {
  const pid_t child = fork();
  if (child == 0) {
    engine::Time::UseSteppedClock(std::chrono::system_clock::now());
    std::atomic<int> syncs = 0;
    FileFaultInjector watch([&](FileStep step, const fs::path& path) {
      if (step == FileStep::Sync && path == file) ++syncs;
      return false;
    });
    FilePreferences preferences(file);
    preferences.SetString("data", "new");
    std::this_thread::sleep_for(1s);  // Twice the delay on the device's clock, and no frame.
    if (syncs != 0) _exit(1);
    for (int frame = 0; frame < 29; ++frame) RunFrame(preferences);  // Not yet half a second.
    std::this_thread::sleep_for(200ms);
    if (syncs != 0) _exit(2);
    RunFrame(preferences);
    _exit(syncs == 2 ? 0 : 3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written on the device's clock; 2: written early; 3: not on its frame";
}

TEST_F(FilePreferencesTest, AFailureAtAnyStepLeavesOldOrNewAndIsMadeGood) {
  for (int failing = 1; failing <= kStepsOfAFlush; ++failing) {
    SCOPED_TRACE(failing);
    Store("old");
    log.errors.clear();
    {
      FilePreferences preferences(file);
      int step = 0;
      FileFaultInjector faults([&](FileStep, const fs::path&) { return ++step >= failing; });
      preferences.SetString("data", "new");
      EXPECT_FALSE(preferences.Flush());
      EXPECT_FALSE(preferences.Flush());
      EXPECT_EQ(StoredAtThisMoment(), failing == kStepsOfAFlush ? "new" : "old");
    }
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("Can't store the preferences")));
    EXPECT_EQ(Stored(), "new");
  }
}

TEST_F(FilePreferencesTest, SaysThatItFailsOnceForEachRunAndStoresAllWhenTheDiskTakesItUnasked) {
  FilePreferences preferences(file);
  EXPECT_FALSE(preferences.store_status().failing);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    {
      const FileFaultInjector full_disk([](FileStep, const fs::path&) { return true; }, ENOSPC);
      preferences.SetString("data", fmt::format("played in run {}", run));
      ASSERT_TRUE(AwaitStatus(preferences, /*failing=*/true));
      preferences.SetInt("later", run);
      EXPECT_FALSE(preferences.Flush());
      const auto status = preferences.store_status();
      EXPECT_EQ(status.error, ENOSPC);
      EXPECT_EQ(status.failed_runs, run) << "Later failures of the same run are the same run";
    }
    ASSERT_TRUE(AwaitStatus(preferences, /*failing=*/false)) << "Tried again with no change to prompt it";
    EXPECT_EQ(StoredAtThisMoment(), fmt::format("played in run {}", run));
  }
  EXPECT_EQ(FilePreferences(file).GetInt("later"), 2);
}

// Whoever removes the game's folder while it runs costs it nothing: the next store makes the folder again, owner-only.
TEST_F(FilePreferencesTest, AFolderRemovedUnderItIsMadeAgainAtTheNextStore) {
  const fs::path data = folder / "data";
  engine::MakeFolders(data);
  {
    FilePreferences preferences(data / "preferences");
    preferences.SetString("data", "before");
    ASSERT_TRUE(preferences.Flush());
    fs::remove_all(data);
    preferences.SetString("data", "after");
    EXPECT_TRUE(preferences.Flush());
    EXPECT_FALSE(preferences.store_status().failing);
  }
  EXPECT_EQ(FilePreferences(data / "preferences").GetString("data"), "after");
  EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
}

// Quitting while the disk is full costs what changed since it filled, unless it has room by then: the store tries
// once more on the way out, and says which it was, with the reason.
TEST_F(FilePreferencesTest, TriesOnceMoreOnTheWayOutAndSaysHowItWent) {
  for (const bool room_by_then : {false, true}) {
    SCOPED_TRACE(room_by_then ? "room by then" : "full to the end");
    Store("old");
    log.errors.clear();
    log.warnings.clear();
    {
      std::optional<FileFaultInjector> full_disk(std::in_place, [](FileStep, const fs::path&) { return true; }, ENOSPC);
      FilePreferences preferences(file);
      preferences.SetString("data", "played while full");
      EXPECT_FALSE(preferences.Flush());
      log.errors.clear();
      if (room_by_then) full_disk.reset();
    }
    if (room_by_then) {
      EXPECT_THAT(log.errors, ElementsAre());
      EXPECT_THAT(log.warnings, ElementsAre(HasSubstr("stored again")));
      EXPECT_EQ(Stored(), "played while full");
    } else {
      EXPECT_THAT(log.errors, ElementsAre(AllOf(HasSubstr("on the way out"), HasSubstr("is lost"),
                                                HasSubstr(std::strerror(ENOSPC)))));
      EXPECT_EQ(Stored(), "old");
    }
  }
}

class PreferencesFaultWalk : public FilePreferencesTest, public testing::WithParamInterface<test::DiskFault> {};

// Each step of a whole save fails in turn: the file is wholly old or wholly new, the store says that it fails and why,
// and once the disk takes writes again it stores all that was set meanwhile, which the next start reads.
TEST_P(PreferencesFaultWalk, EachStepLeavesOldOrNewIsToldAndIsMadeGood) {
  const auto [error, from_then_on] = GetParam();
  const std::vector<FileStep> steps_of_a_save = {FileStep::Open, FileStep::Write, FileStep::Sync, FileStep::Rename};
  Store("old");
  int steps = 0;
  {
    FilePreferences preferences(file);
    const engine::FileFaults count({.nth = 0, .steps = steps_of_a_save, .under = folder.path()});
    preferences.SetString("data", "new");
    ASSERT_TRUE(preferences.Flush());
    steps = count.steps();
  }
  ASSERT_EQ(steps, kStepsOfAFlush);
  for (int nth = 1; nth <= steps; ++nth) {
    SCOPED_TRACE(nth);
    Store("old");
    {
      FilePreferences preferences(file);
      {
        const engine::FileFaults faults({.nth = nth,
                                         .error = error,
                                         .from_then_on = from_then_on,
                                         .steps = steps_of_a_save,
                                         .under = folder.path()});
        preferences.SetString("data", "new");
        preferences.SetInt("played", nth);
        EXPECT_FALSE(preferences.Flush());
        EXPECT_TRUE(preferences.store_status().failing);
        EXPECT_EQ(preferences.store_status().error, error);
        const std::string found = StoredAtThisMoment();
        EXPECT_TRUE(found == "old" || found == "new") << found;
        EXPECT_EQ(preferences.Flush(), !from_then_on) << "A step that failed once passes at the next try";
      }
      EXPECT_TRUE(preferences.Flush());
      EXPECT_FALSE(preferences.store_status().failing);
    }
    for (const auto& entry : fs::directory_iterator(folder.path())) EXPECT_NE(entry.path().extension(), ".tmp");
    FilePreferences next_start(file);
    EXPECT_EQ(next_start.GetString("data"), "new");
    EXPECT_EQ(next_start.GetInt("played"), nth);
  }
}

INSTANTIATE_TEST_SUITE_P(, PreferencesFaultWalk, testing::ValuesIn(test::EveryDiskFault()), test::NameOf);

TEST_F(FilePreferencesTest, AKillAtAnyStepOrMomentLeavesOldOrNew) {
  const std::string old_game(200'000, 'o'), new_game(300'000, 'n');
  for (int round = 1; round <= kStepsOfAFlush + 20; ++round) {
    SCOPED_TRACE(round);
    Store(old_game);
    const bool at_a_step = round <= kStepsOfAFlush;
    const pid_t child = fork();
    if (child == 0) {
      int step = 0;
      FileFaultInjector killer([&](auto, auto&) { return at_a_step && ++step == round && raise(SIGKILL); });
      FilePreferences preferences(file);
      for (bool is_new = true;; is_new = !is_new) {
        preferences.SetString("data", is_new ? new_game : old_game);
        preferences.Flush();
      }
    }
    if (!at_a_step) {
      std::this_thread::sleep_for(round * 700us);
      kill(child, SIGKILL);
    }
    waitpid(child, nullptr, 0);
    const std::string found = Stored();
    EXPECT_TRUE(found == old_game || found == new_game);
  }
  EXPECT_THAT(log.lines, ElementsAre());
}

TEST_F(FilePreferencesTest, ADamagedFileIsKeptAsideAndThePreviousCopyServes) {
  const std::function<void(std::string&)> damages[] = {
      [](std::string& bytes) { bytes.clear(); },
      [](std::string& bytes) { bytes.pop_back(); },
      [](std::string& bytes) { bytes.back() ^= 1; },
  };
  for (int number = 1; const auto& damage : damages) {
    Store("old");
    Store("new");
    std::string bytes = engine::ReadWholeFile(file);
    damage(bytes);
    std::ofstream(file) << bytes;

    test::LogCapture log;
    EXPECT_EQ(Stored(), "old");
    EXPECT_EQ(Stored(), "old");
    EXPECT_THAT(log.lines, ElementsAre(HasSubstr("is damaged"), HasSubstr("previous copy")));
    EXPECT_EQ(engine::ReadWholeFile(folder / fmt::format("preferences.damaged-{}", number++)), bytes);
  }
}

// A copy that the disk fails to read may be sound, and the next start read it: the start ends, and no copy is moved
// or replaced. A copy cut short on the disk is damaged, and gives way to the one before it.
TEST_F(FilePreferencesTest, AReadThatFailsEndsTheStartAndOneCutShortGivesWay) {
  Store("old");
  Store("new");
  const std::string bytes = engine::ReadWholeFile(file);
  for (const fs::path& failing : {file, folder / "preferences.previous"}) {
    SCOPED_TRACE(failing);
    if (failing != file) std::ofstream(file) << "junk";
    {
      const engine::FileFaults fault({.steps = {FileStep::Read}, .under = failing});
      EXPECT_THROW(FilePreferences{file}, std::system_error);
      EXPECT_TRUE(fault.fired());
    }
    EXPECT_TRUE(fs::exists(failing));
  }
  std::ofstream(file) << bytes;
  EXPECT_EQ(Stored(), "new");
  {
    const engine::FileFaults fault({.steps = {FileStep::Read}, .under = file, .cut_short = true});
    EXPECT_EQ(Stored(), "old");
  }
  EXPECT_EQ(engine::ReadWholeFile(folder / "preferences.damaged-2"), bytes) << "The junk was the first";
}

TEST_F(FilePreferencesTest, StartsEmptyWhenBothCopiesAreDamagedAndSaysThatValuesWereLost) {
  EXPECT_FALSE(FilePreferences(file).lost_stored_values()) << "Nothing was stored";
  std::ofstream(file) << "junk";
  std::ofstream(folder / "preferences.previous") << "more junk";
  {
    FilePreferences preferences(file);
    EXPECT_EQ(preferences.GetString("data"), "");
    EXPECT_TRUE(preferences.lost_stored_values());
  }
  EXPECT_EQ(log.errors.size(), 2u);
  EXPECT_EQ(engine::ReadWholeFile(folder / "preferences.previous.damaged-1"), "more junk");
  Store("new");
  std::ofstream(file) << "junk";
  EXPECT_FALSE(FilePreferences(file).lost_stored_values()) << "The previous copy serves";
}

}  // namespace
}  // namespace desktop
