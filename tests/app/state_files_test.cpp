/*
 * Checks that saving a game to a password-protected file either succeeds or leaves a file that
 * still loads, whichever step of the write fails. A test saves one game, makes chosen file steps
 * fail while a fault object is in scope, saves another, then loads the file and lists the folder
 * for leftovers. StateHelper and the listing meet in the same folder because the services take it
 * as their data directory.
 */
#include <gmock/gmock.h>

#include <thread>

#include "app/save/state_helper.h"
#include "core/prelude.h"
#include "core/thread_pool.h"
#include "data/saved/data_game.h"
#include "desktop/services/desktop_services.h"
#include "engine/services/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace mochi {
namespace {

using enum EnumStateError;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kFile[] = "game.dat";
constexpr char kPassword[] = "secret";

DataGame GameOf(std::string name) {
  DataGame game;
  game.world.player.name = std::move(name);
  return game;
}

class StateFiles : public testing::Test {
 protected:
  static EnumStateError Save(std::string name) { return StateHelper::SaveToFile(GameOf(name), kFile, kPassword); }

  // Loads into a new game, so that a name from an earlier load cannot hide a failed one.
  static std::string SavedName() {
    DataGame game;
    EXPECT_EQ(StateHelper::LoadFromFile(game, kFile, kPassword), OK);
    return game.world.player.name;
  }

  // The file itself, and its temporaries and backups.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      if (const std::string name = entry.path().filename(); name.starts_with(kFile)) names.push_back(name);
    }
    return names;
  }

  test::TempDir folder;
  desktop::DesktopServices services{{.data_dir = folder.path()}};
  test::LogCapture log;
};

TEST_F(StateFiles, ASaveReplacesTheLastAndOpensOnlyWithItsPassword) {
  DataGame game;
  EXPECT_EQ(StateHelper::LoadFromFile(game, kFile, kPassword), NO_FILE);
  EXPECT_THROW(StateHelper::SaveToFile(game, kFile, ""), Exception);

  for (const char* name : {"First", "Second"}) EXPECT_EQ(Save(name), OK);
  EXPECT_EQ(SavedName(), "Second");
  EXPECT_THAT(Files(), ElementsAre(kFile));
  // The name must not be readable in the bytes on the disk.
  EXPECT_THAT(ReadWholeFile(folder / kFile), Not(HasSubstr("Second")));
  EXPECT_NE(StateHelper::LoadFromFile(game, kFile, "another"), OK);
  // An empty password throws when saving, but is an ordinary error when loading.
  EXPECT_EQ(StateHelper::LoadFromFile(game, kFile, ""), IO_ERR);
}

TEST_F(StateFiles, AFailedWriteKeepsTheOldFile) {
  Save("Old");
  // A failing disk is told as a full one, whose write is tried again; a refusal is not.
  for (const auto& [error, told] : {std::pair{EACCES, IO_ERR}, std::pair{EIO, IO_ERR_DISK_FULL}}) {
    for (const FileStep failing : {FileStep::Open, FileStep::Write, FileStep::Sync, FileStep::Rename}) {
      // Fails each step of the chosen kind, not just the first, so that a repeated try fails as
      // well.
      const FileFaultInjector fault([=](FileStep step, const std::filesystem::path&) { return step == failing; },
                                    error);
      EXPECT_EQ(Save("New"), told);
      EXPECT_EQ(SavedName(), "Old");
      EXPECT_THAT(Files(), ElementsAre(kFile));
    }
  }
}

TEST_F(StateFiles, AFailureAtAnyStepLeavesTheOldFileOrTheNewAndNoTemporary) {
  Save("Old");
  int steps = 0;
  {
    // Steps are numbered from 1, so 0 makes none fail and the save is only counted. It replaces an
    // existing file, as the saves in the loop do.
    const FileFaults count({.nth = 0});
    Save("Old");
    steps = count.steps();
  }
  for (int nth = 1; nth <= steps; ++nth) {
    SCOPED_TRACE(nth);
    // The round before may have left the new game in place, so each one starts from the old again.
    Save("Old");
    {
      const FileFaults fault({.nth = nth, .error = ENOSPC});
      const EnumStateError result = Save("New");
      // A fault that did not fire must leave the save successful.
      EXPECT_EQ(result, fault.fired() ? IO_ERR_DISK_FULL : OK);
    }
    const std::string saved = SavedName();
    // Either game is accepted even after an error, as a late step can fail once the new file is in
    // place.
    EXPECT_TRUE(saved == "Old" || saved == "New") << saved;
    for (const std::string& name : Files()) EXPECT_TRUE(name == kFile || name.ends_with(".bak")) << name;
  }
}

TEST_F(StateFiles, TheBackupGoesBackWhenTheNewFileCannotTakeItsPlace) {
  Save("Old");
  int syncs = 0;  // Of the file, then of its folder, once it has taken the temporary's place.
  const FileFaultInjector lose_the_new_file([&](FileStep step, const std::filesystem::path& temporary) {
    if (step == FileStep::Sync && ++syncs == 2) std::filesystem::remove(temporary);
    // No step is made to fail as such; the error has to come from the save finding its new file
    // gone.
    return false;
  });
  EXPECT_EQ(Save("New"), IO_ERR);
  EXPECT_EQ(SavedName(), "Old");
  EXPECT_THAT(Files(), ElementsAre(kFile));
}

TEST_F(StateFiles, ASaveOnAWorkerReportsOnTheMainThread) {
  std::optional<EnumStateError> result;
  StateHelper::SaveToFileAsync(GameOf("Async"), kFile, kPassword, [&](EnumStateError error) { result = error; });
  for (int i = 0; i < 10000 && !result; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The callback is run from here, on the main thread; without this call the result would stay
    // empty. The loop allows at least ten seconds, 10000 waits of a millisecond, before it gives
    // up.
    ThreadPoolHelper::Merge();
  }
  EXPECT_EQ(result, OK);
  EXPECT_EQ(SavedName(), "Async");
}

}  // namespace
}  // namespace mochi
