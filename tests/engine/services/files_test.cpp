#include "engine/services/files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

constexpr int kDiskErrors[] = {ENOSPC, EDQUOT, EIO, EROFS};

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::ranges::sort(names);
  return names;
}

fs::perms PermissionsOf(const fs::path& path) { return fs::status(path).permissions(); }

constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

// The error of what the action throws, which must name the file; 0 when it throws nothing.
int ErrorOf(const std::function<void()>& action, const fs::path& file) {
  try {
    action();
  } catch (const std::system_error& failure) {
    EXPECT_THAT(failure.what(), testing::HasSubstr(file.string()));
    return failure.code().value();
  }
  return 0;
}

TEST(Files, AnAtomicWriteThatFailsAtAnyStepLeavesTheOldFileAndNoTemporary) {
  const test::TempDir folder;
  const fs::path file = folder / "save";
  WriteFileAtomically(file, "old");
  const int steps = [&] {
    const FileFaults count({.nth = 0});
    WriteFileAtomically(file, "new!");
    return count.steps();
  }();
  ASSERT_EQ(steps, 5) << "open, write, sync, rename, sync of the folder";

  for (const int error : kDiskErrors) {
    for (int nth = 1; nth <= steps; ++nth) {
      SCOPED_TRACE(testing::Message() << "error " << error << ", step " << nth);
      WriteFileAtomically(file, "old");
      {
        const FileFaults fault({.nth = nth, .error = error});
        try {
          WriteFileAtomically(file, "new!");
          ADD_FAILURE() << "No failure";
        } catch (const std::system_error& failure) {
          EXPECT_EQ(failure.code().value(), error);
          EXPECT_TRUE(IsDiskFull(failure));
          EXPECT_THAT(failure.what(), testing::HasSubstr("save"));
        }
        EXPECT_TRUE(fault.fired());
      }
      // The folder's sync fails after the rename: the new file stands, but the caller is told.
      EXPECT_EQ(ReadWholeFile(file), nth == steps ? "new!" : "old");
      EXPECT_THAT(Names(folder.path()), ElementsAre("save"));
    }
  }
}

TEST(Files, AFaultChoosesItsStepsAndFolderAndCanLast) {
  const test::TempDir folder;
  fs::create_directory(folder / "chosen");
  const FileFaults fault(
      {.nth = 2, .error = ENOSPC, .from_then_on = true, .steps = {FileStep::Write}, .under = folder / "chosen"});
  OutputFile other(folder / "other", OutputFile::Mode::New);
  for (int i = 0; i < 3; ++i) other.Write("fine");
  OutputFile chosen(folder / "chosen/file", OutputFile::Mode::Append);
  chosen.Write("first");
  EXPECT_THROW(chosen.Write("second"), std::system_error);
  EXPECT_THROW(chosen.Write("third"), std::system_error);
  EXPECT_EQ(fault.steps(), 3);
  EXPECT_EQ(ReadWholeFile(folder / "chosen/file"), "first") << "A write that the disk took in part leaves none of it";
}

TEST(Files, EveryFileWrittenIsOwnerOnlyWhateverItWasBefore) {
  const test::TempDir folder;
  const auto world_readable = [&](const char* name) {
    const fs::path path = folder / name;
    OutputFile(path, OutputFile::Mode::Truncate).Write("key");
    chmod(path.c_str(), 0644);
    return path;
  };
  for (const OutputFile::Mode mode : {OutputFile::Mode::Append, OutputFile::Mode::Truncate}) {
    const fs::path path = world_readable("log");
    OutputFile(path, mode).Write("more");
    EXPECT_EQ(PermissionsOf(path), kOwnerOnly);
  }
  const fs::path replaced = world_readable("replaced");
  WriteFileAtomically(replaced, "new");
  EXPECT_EQ(PermissionsOf(replaced), kOwnerOnly);
}

TEST(Files, RenameAndRemoveFailAsTold) {
  const test::TempDir folder;
  WriteFileAtomically(folder / "a", "a");
  {
    const FileFaults fault({.error = EROFS, .from_then_on = true, .steps = {FileStep::Rename, FileStep::Remove}});
    EXPECT_THROW(RenameFile(folder / "a", folder / "b"), std::system_error);
    EXPECT_THROW(RemoveFile(folder / "a"), std::system_error);
  }
  EXPECT_THAT(Names(folder.path()), ElementsAre("a"));
  RenameFile(folder / "a", folder / "b");
  RemoveFile(folder / "b");
  RemoveFile(folder / "b");
  EXPECT_THAT(Names(folder.path()), ElementsAre());
}

TEST(Files, AFileKeptAsideTakesTheFirstFreeNumber) {
  const test::TempDir folder;
  WriteFileAtomically(folder / "x.damaged-2", "older");
  for (const char* bytes : {"one", "three"}) {
    WriteFileAtomically(folder / "x", bytes);
    KeepAside(folder / "x");
  }
  EXPECT_EQ(ReadWholeFile(folder / "x.damaged-3"), "three");
  WriteFileAtomically(folder / "x", "four");
  {
    const FileFaults fault({.error = EROFS, .steps = {FileStep::Rename}});
    EXPECT_THROW(KeepAside(folder / "x"), std::system_error);
  }
  EXPECT_THAT(Names(folder.path()), ElementsAre("x", "x.damaged-1", "x.damaged-2", "x.damaged-3"));

  // A file damaged at every start fills no disk: the first are kept, and the last place takes the latest.
  for (const char* bytes : {"four", "five", "six", "seven"}) {
    WriteFileAtomically(folder / "x", bytes);
    KeepAside(folder / "x");
  }
  EXPECT_THAT(Names(folder.path()),
              ElementsAre("x.damaged-1", "x.damaged-2", "x.damaged-3", "x.damaged-4", "x.damaged-5"));
  EXPECT_EQ(ReadWholeFile(folder / "x.damaged-4"), "four");
  EXPECT_EQ(ReadWholeFile(folder / "x.damaged-5"), "seven");
}

// The folders that the game makes are its owner's alone, whatever the mask of the process; one that was there keeps
// its mode.
TEST(Files, FoldersMadeAreOwnerOnly) {
  const test::TempDir folder;
  const mode_t mask = umask(0);
  fs::create_directory(folder / "there");
  chmod((folder / "there").c_str(), 0755);
  MakeFolders(folder / "there/a/b/");
  MakeFolders(folder / "there/a/b");
  umask(mask);
  EXPECT_EQ(PermissionsOf(folder / "there"), fs::perms(0755));
  for (const char* made : {"there/a", "there/a/b"}) EXPECT_EQ(PermissionsOf(folder / made), fs::perms::owner_all);

  WriteFileAtomically(folder / "file", "");
  EXPECT_THROW(MakeFolders(folder / "file/a"), std::system_error);
  chmod(folder.path().c_str(), 0500);
  if (geteuid() != 0) EXPECT_THROW(MakeFolders(folder / "refused"), std::system_error);
  chmod(folder.path().c_str(), 0700);
}

// A disk can refuse each folder that is made, and only those: the ones there before take no step.
TEST(Files, MakingFoldersFailsAtAnyFolderItMakesAndLeavesThoseBefore) {
  const test::TempDir folder;
  MakeFolders(folder / "there");
  const fs::path wanted = folder / "there/a/b/c";
  const int steps = [&] {
    const FileFaults count({.nth = 0});
    MakeFolders(wanted);
    return count.steps();
  }();
  ASSERT_EQ(steps, 3);
  const char* const made[] = {"there/a", "there/a/b", "there/a/b/c"};
  for (const int error : kDiskErrors) {
    for (int nth = 1; nth <= steps; ++nth) {
      SCOPED_TRACE(testing::Message() << "error " << error << ", folder " << nth);
      fs::remove_all(folder / "there/a");
      {
        const FileFaults fault({.nth = nth, .error = error, .steps = {FileStep::MakeFolder}});
        try {
          MakeFolders(wanted);
          ADD_FAILURE() << "No failure";
        } catch (const std::system_error& failure) {
          EXPECT_EQ(failure.code().value(), error);
          EXPECT_THAT(failure.what(), testing::HasSubstr(made[nth - 1]));
        }
        EXPECT_TRUE(fault.fired());
      }
      for (int i = 0; i < steps; ++i) EXPECT_EQ(fs::is_directory(folder / made[i]), i < nth - 1) << made[i];
      MakeFolders(wanted);
      EXPECT_TRUE(fs::is_directory(wanted));
    }
  }
  const FileFaults fault({.error = EROFS, .from_then_on = true});
  EXPECT_THROW(MakeFreshFolder(folder / "fresh-XXXXXX"), std::system_error);
  EXPECT_THAT(Names(folder.path()), ElementsAre("there"));
}

// A read that the disk fails names the file and gives its error; one cut short gives the first half of the file, to
// each way of reading it. Reads are asked only of faults made for them.
TEST(Files, AReadFailsOrIsCutShortAsTold) {
  const test::TempDir folder;
  const fs::path file = folder / "save";
  WriteFileAtomically(file, "0123456789");
  {
    const FileFaults writes_only({.from_then_on = true});
    EXPECT_EQ(ReadWholeFile(file), "0123456789");
    EXPECT_EQ(writes_only.steps(), 0);
  }
  {
    const FileFaults fault({.nth = 2, .from_then_on = true, .steps = {FileStep::Read}});
    EXPECT_EQ(ReadWholeFile(file), "0123456789");
    EXPECT_EQ(ErrorOf([&] { ReadWholeFile(file); }, file), EIO);
    EXPECT_EQ(ErrorOf([&] { InputFileStream{file}; }, file), EIO) << "From then on";
    EXPECT_EQ(fault.steps(), 3);
    EXPECT_EQ(fault.failed_at(), file);
  }
  const FileFaults cut({.from_then_on = true, .steps = {FileStep::Read}, .cut_short = true});
  EXPECT_EQ(ReadWholeFile(file), "01234");
  InputFileStream stream(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stream), {}), "01234");
  const InputFile input(file);
  EXPECT_EQ(*input.Map(), "01234");
  EXPECT_EQ(input.ReadAt(1, 4), "1234");
  EXPECT_THROW(input.ReadAt(3, 4), std::system_error);
}

// Each injector that lives is asked of each step, so that each counts it, and the first made gives the error.
TEST(Files, InjectorsStackAndSpareWhatTheyAreTold) {
  const test::TempDir folder;
  MakeFolders(folder / "a/kept");
  const FileFaults outer(
      {.nth = 2, .error = ENOSPC, .from_then_on = true, .under = folder / "a", .spared = {folder / "a/kept"}});
  const FileFaults inner({.nth = 1, .error = EROFS, .from_then_on = true});
  const auto error_of = [](const fs::path& file) { return ErrorOf([&] { WriteFileAtomically(file, "x"); }, file); };
  EXPECT_EQ(error_of(folder / "a/kept/file"), EROFS) << "Spared by the first, failed by the second";
  EXPECT_EQ(error_of(folder / "a/file"), EROFS) << "The first counts its first step, and lets it pass";
  EXPECT_EQ(error_of(folder / "a/file"), ENOSPC);
  EXPECT_EQ(outer.steps(), 2);
  EXPECT_EQ(inner.steps(), 3);
}

// A symbolic link in a file's place, such as one that leads a log to another file, is not followed by any write or
// read, and is logged; installed content may be read through one.
TEST(Files, ASymbolicLinkInAFilesPlaceIsRefusedAndLogged) {
  const test::TempDir folder;
  const fs::path target = folder / "elsewhere";
  WriteFileAtomically(target, "someone's");
  const fs::path link = folder / "log";
  fs::create_symlink(target, link);
  const test::LogCapture log;
  for (const OutputFile::Mode mode : {OutputFile::Mode::Append, OutputFile::Mode::Truncate, OutputFile::Mode::New}) {
    EXPECT_THROW(OutputFile(link, mode), std::system_error);
  }
  EXPECT_EQ(ErrorOf([&] { ReadWholeFile(link); }, link), ELOOP);
  EXPECT_EQ(log.errors.size(), 3u) << "The Append, the Truncate and the read: New finds the file there";
  EXPECT_THAT(log.errors, testing::Each(testing::HasSubstr("symbolic link")));
  EXPECT_EQ(InputFile(link, InputFile::Links::Followed).ReadRest(), "someone's");
  WriteFileAtomically(link, "ours");
  EXPECT_EQ(ReadWholeFile(target), "someone's");
  EXPECT_EQ(ReadWholeFile(link), "ours") << "The link itself is replaced";
}

// A kept folder is claimed until its keeper goes, also through another path to it, and however it is taken away.
TEST(Files, AKeptFolderIsClaimedUntilItsKeeperGoesWhateverIsRemoved) {
  const test::TempDir folder;
  const fs::path game = folder / "game";
  std::optional<KeptFolder> held(std::in_place, game);
  EXPECT_EQ(PermissionsOf(game / "lock"), kOwnerOnly);
  EXPECT_EQ(ErrorOf([&] { KeptFolder second(game); }, game), EWOULDBLOCK);
  EXPECT_EQ(ErrorOf([&] { KeptFolder second(folder / "other/../game"); }, "game"), EWOULDBLOCK);
  fs::create_directory_symlink(game, folder / "link");
  EXPECT_EQ(ErrorOf([&] { KeptFolder second(folder / "link"); }, "link"), EWOULDBLOCK);
  fs::remove_all(game);
  EXPECT_EQ(ErrorOf([&] { KeptFolder second(game); }, game), EWOULDBLOCK) << "The folder taken away";
  EXPECT_TRUE(held->Keep());
  const int other = open((game / "lock").c_str(), O_RDWR | O_CLOEXEC);
  EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0) << "The lock is taken again";
  close(other);
  held.reset();
  KeptFolder again(game);
  const FileFaults fault({.error = EROFS, .steps = {FileStep::Open}});
  EXPECT_THROW(KeptFolder(folder / "another"), std::system_error);
}

// Whoever takes a kept folder away, or its lock, costs the process nothing that it wrote or read whole there: the
// folder comes back with each of those files as last written or read, at the next write into it or when it is kept,
// and without those that were removed or renamed away.
TEST(Files, AKeptFolderTakenAwayComesBackWithWhatWasWrittenOrReadInIt) {
  const test::TempDir folder;
  const fs::path game = folder / "game";
  MakeFolders(game / "deep");
  WriteFileAtomically(game / "read", "there before");
  KeptFolder kept(game);
  EXPECT_EQ(ReadWholeFile(game / "read"), "there before");
  WriteFileAtomically(game / "deep/written", "1");
  WriteFileAtomically(game / "deep/written", "2");
  WriteFileAtomically(game / "removed", "x");
  RemoveFile(game / "removed");
  WriteFileAtomically(game / "renamed", "3");
  RenameFile(game / "renamed", game / "moved");
  WriteFileAtomically(folder / "beside", "not kept");
  EXPECT_FALSE(kept.Keep()) << "Nothing has gone";

  const auto expect_all_back = [&](const char* how) {
    SCOPED_TRACE(how);
    EXPECT_EQ(ReadWholeFile(game / "read"), "there before");
    EXPECT_EQ(ReadWholeFile(game / "deep/written"), "2");
    EXPECT_EQ(ReadWholeFile(game / "moved"), "3");
    EXPECT_FALSE(fs::exists(game / "removed"));
    EXPECT_FALSE(fs::exists(game / "renamed"));
    EXPECT_EQ(PermissionsOf(game / "deep/written"), kOwnerOnly);
    EXPECT_EQ(fs::status(game).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_FALSE(kept.Keep());
  };
  const test::LogCapture log;
  fs::remove_all(game);
  EXPECT_TRUE(kept.Keep());
  expect_all_back("kept");
  fs::remove(game / "lock");
  WriteFileAtomically(game / "new", "4");
  expect_all_back("the lock removed, and a write");
  fs::remove_all(game);
  WriteFileAtomically(game / "deep/written", "5");
  EXPECT_EQ(ReadWholeFile(game / "moved"), "3") << "A write into the folder taken away";
  EXPECT_EQ(ReadWholeFile(game / "new"), "4");
  EXPECT_EQ(log.warnings.size(), 3u);
  EXPECT_THAT(log.warnings, testing::Each(testing::HasSubstr("taken away")));
  EXPECT_EQ(kept.kept_files().size(), 4u);
}

// What is written as a stream into a kept folder comes back with it too: an open stream's file with all that it wrote,
// before the folder went and after, and going on at its path; a closed one's where it was last renamed to, unless it
// was removed. A failure on the way is tried again at the next keeping.
TEST(Files, AKeptFolderTakenAwayComesBackWithWhatItsStreamsWrote) {
  const test::TempDir folder;
  const fs::path game = folder / "game";
  KeptFolder kept(game);
  OutputFile log(game / "log", OutputFile::Mode::Append);
  log.Write("before ");
  OutputFile record(game / "record", OutputFile::Mode::Truncate);
  record.Write("12");
  OutputFile(game / "part", OutputFile::Mode::New).Write("closed");
  RenameFile(game / "part", game / "whole");
  OutputFile(game / "removed", OutputFile::Mode::New).Write("x");
  RemoveFile(game / "removed");

  fs::remove_all(game);
  log.Write("while gone ");
  record.Write("34");
  {
    const FileFaults fault({.steps = {FileStep::Write}, .under = game / "record"});
    EXPECT_THROW(kept.Keep(), std::system_error);
  }
  EXPECT_TRUE(kept.Keep()) << "Tried again after a failure";
  log.Write("after");
  record.Write("5");
  const std::pair<const char*, const char*> back[] = {
      {"log", "before while gone after"}, {"record", "12345"}, {"whole", "closed"}};
  for (const auto& [name, bytes] : back) EXPECT_EQ(ReadWholeFile(game / name), bytes) << name;
  for (const char* gone : {"removed", "part"}) EXPECT_FALSE(fs::exists(game / gone)) << gone;
  EXPECT_EQ(PermissionsOf(game / "log"), kOwnerOnly);

  fs::remove(game / "lock");
  EXPECT_TRUE(kept.Keep());
  log.Write(" again");
  EXPECT_EQ(ReadWholeFile(game / "log"), "before while gone after again") << "The lock alone taken away";
}

// A removal of the folder under way takes its files before its lock: an append opened again between the two goes on
// after what the file held when the folder comes back. What the game itself removed starts again empty; a file renamed
// takes nothing with it; what is past the bound is lost, with a line.
TEST(Files, AnAppendOpenedAgainWhileItsFolderIsBeingRemovedComesBackAfterWhatItHeld) {
  const test::TempDir folder;
  const fs::path game = folder / "game";
  KeptFolder kept(game);
  for (const char* name : {"events", "removed", "renamed"}) {
    OutputFile(game / name, OutputFile::Mode::Append).Write("old\n");
  }
  OutputFile(game / "large", OutputFile::Mode::Append).Write(std::string(KeptFolder::kLargestStream, 'x'));
  RemoveFile(game / "removed");
  for (const char* name : {"events", "renamed", "large"}) fs::remove(game / name);  // Taken; the lock is still there.

  OutputFile events(game / "events", OutputFile::Mode::Append);
  events.Write("new\n");
  EXPECT_EQ(ReadWholeFile(game / "events"), "new\n") << "As a file removed alone, until the folder goes too";
  for (const char* name : {"removed", "renamed", "large"}) {
    OutputFile(game / name, OutputFile::Mode::Append).Write("new\n");
  }
  RenameFile(game / "renamed", game / "moved");

  fs::remove_all(game);
  const test::LogCapture log;
  EXPECT_TRUE(kept.Keep());
  events.Write("after\n");
  const std::pair<const char*, const char*> back[] = {
      {"events", "old\nnew\nafter\n"}, {"removed", "new\n"}, {"moved", "new\n"}, {"large", "new\n"}};
  for (const auto& [name, bytes] : back) EXPECT_EQ(ReadWholeFile(game / name), bytes) << name;
  EXPECT_THAT(log.errors, ElementsAre(testing::HasSubstr("large")));
  fs::remove_all(game);
  EXPECT_TRUE(kept.Keep());
  EXPECT_EQ(ReadWholeFile(game / "events"), "old\nnew\nafter\n") << "Brought back once";
}

// Two streams of one file are held together while it comes back: a write through the second, made while the first's
// bytes are being copied, waits and lands in the file brought back, where it would have gone into the one taken away.
TEST(Files, AWriteThroughASecondStreamOfAFileBeingBroughtBackLandsInIt) {
  const test::TempDir folder;
  const fs::path game = folder / "game";
  KeptFolder kept(game);
  OutputFile first(game / "log", OutputFile::Mode::Append), second(game / "log", OutputFile::Mode::Append);
  first.Write("one ");
  second.Write("two ");
  fs::remove_all(game);
  std::atomic<bool> copying = false;
  std::future<void> during;
  {
    const FileFaultInjector meanwhile([&](FileStep step, const fs::path& path) {
      if (step != FileStep::Write || path != game / "log" || copying.exchange(true)) return false;
      during = std::async(std::launch::async, [&] { second.Write("during "); });
      during.wait_for(std::chrono::milliseconds(200));  // Long enough for a write that does not wait.
      return false;
    });
    EXPECT_TRUE(kept.Keep());
  }
  ASSERT_TRUE(during.valid());
  during.get();
  first.Write("after");
  EXPECT_EQ(ReadWholeFile(game / "log"), "one two during after");
}

// What a kept folder brings back of its streams is bounded: a file past the size comes back empty, with a line, and
// of the closed ones only the latest are held.
TEST(Files, AKeptFolderBringsBackItsStreamsWithinItsBounds) {
  const test::TempDir folder;
  const fs::path game = folder / "game";
  KeptFolder kept(game);
  OutputFile large(game / "large", OutputFile::Mode::Append);
  large.Write(std::string(KeptFolder::kLargestStream, 'x'));
  large.Write("y");
  for (size_t i = 0; i <= KeptFolder::kMostClosedStreams; ++i) {
    OutputFile(game / std::to_string(i), OutputFile::Mode::New).Write("closed");
  }
  fs::remove_all(game);
  const test::LogCapture log;
  EXPECT_TRUE(kept.Keep());
  large.Write("z");
  EXPECT_EQ(ReadWholeFile(game / "large"), "z");
  EXPECT_THAT(log.errors, ElementsAre(testing::HasSubstr("large")));
  EXPECT_FALSE(fs::exists(game / "0"));
  EXPECT_EQ(ReadWholeFile(game / std::to_string(KeptFolder::kMostClosedStreams)), "closed");
  EXPECT_EQ(ReadWholeFile(game / "1"), "closed");
}

// What another puts in the place of a kept folder's lock is not followed, nor logged at each try: the keeper fails
// until it has gone, and then takes the folder back.
TEST(Files, AKeptFolderIsNotTakenBackThroughALinkInItsLocksPlace) {
  const test::TempDir folder;
  const fs::path game = folder / "game";
  KeptFolder kept(game);
  WriteFileAtomically(game / "file", "1");
  fs::remove_all(game);
  fs::create_directories(game);
  fs::create_symlink(folder / "elsewhere", game / "lock");
  const test::LogCapture log;
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(ErrorOf([&] { kept.Keep(); }, "lock"), ELOOP);
  EXPECT_EQ(ErrorOf([&] { WriteFileAtomically(game / "file", "2"); }, "lock"), ELOOP);
  EXPECT_THAT(log.errors, testing::IsEmpty());
  EXPECT_FALSE(fs::exists(folder / "elsewhere"));
  fs::remove(game / "lock");
  EXPECT_TRUE(kept.Keep());
  EXPECT_EQ(ReadWholeFile(game / "file"), "1");
}

// A folder goes with all below it, but not what a link in it leads to; a disk that refuses leaves it there.
TEST(Files, RemovingAFolderTakesAllBelowItAndNoLinkedFolder) {
  const test::TempDir folder;
  MakeFolders(folder / "gone/a/b");
  MakeFolders(folder / "kept");
  WriteFileAtomically(folder / "gone/a/b/file", "x");
  WriteFileAtomically(folder / "kept/file", "x");
  fs::create_directory_symlink(folder / "kept", folder / "gone/a/link");
  {
    const FileFaults fault({.nth = 2, .steps = {FileStep::Remove}});
    EXPECT_THROW(RemoveFolder(folder / "gone"), std::system_error);
  }
  EXPECT_TRUE(fs::exists(folder / "gone"));
  RemoveFolder(folder / "gone");
  RemoveFolder(folder / "gone");
  EXPECT_THAT(Names(folder.path()), ElementsAre("kept"));
  EXPECT_THAT(Names(folder / "kept"), ElementsAre("file"));
}

// A listing is sorted, each folder followed by what is below it, and no link is followed; a folder that is not there
// lists nothing. Listings and looks are reads, failed only by a fault that names them, as is each folder of a whole
// one.
TEST(Files, AListingOrALookFailsAsToldAndFollowsNoLink) {
  const test::TempDir folder;
  MakeFolders(folder / "b/inner");
  WriteFileAtomically(folder / "b/inner/file", "xy");
  WriteFileAtomically(folder / "a", "x");
  fs::create_directory_symlink(folder / "b", folder / "c");
  using Kind = FileStatus::Kind;
  const auto listed = [&](Depth depth) {
    std::vector<std::pair<std::string, Kind>> entries;
    for (const FolderEntry& entry : ListFolder(folder.path(), depth)) {
      entries.emplace_back(entry.path.lexically_relative(folder.path()), entry.kind);
    }
    return entries;
  };
  using Entry = std::pair<std::string, Kind>;
  EXPECT_THAT(listed(Depth::Shallow),
              ElementsAre(Entry{"a", Kind::File}, Entry{"b", Kind::Folder}, Entry{"c", Kind::Link}));
  EXPECT_THAT(listed(Depth::Whole),
              ElementsAre(Entry{"a", Kind::File}, Entry{"b", Kind::Folder}, Entry{"b/inner", Kind::Folder},
                          Entry{"b/inner/file", Kind::File}, Entry{"c", Kind::Link}));
  EXPECT_THAT(ListFolder(folder / "none"), testing::IsEmpty());
  EXPECT_EQ(StatusOf(folder / "b/inner/file")->size, 2u);
  EXPECT_EQ(StatusOf(folder / "c")->kind, Kind::Link);
  EXPECT_EQ(StatusOf(folder / "none"), std::nullopt);
  {
    const FileFaults writes_only({.from_then_on = true});
    EXPECT_THAT(ListFolder(folder.path()), testing::SizeIs(3));
    EXPECT_TRUE(StatusOf(folder / "a"));
  }
  {
    const FileFaults fault({.nth = 2, .steps = {FileStep::List}});
    EXPECT_EQ(ErrorOf([&] { ListFolder(folder.path(), Depth::Whole); }, folder / "b"), EIO);
    EXPECT_TRUE(StatusOf(folder / "a"));
  }
  const FileFaults fault({.steps = {FileStep::Stat}});
  EXPECT_EQ(ErrorOf([&] { StatusOf(folder / "a"); }, folder / "a"), EIO);
}

// An empty folder goes, one that holds something stays, and a disk that refuses says so.
TEST(Files, AnEmptyFolderAloneIsRemoved) {
  const test::TempDir folder;
  MakeFolders(folder / "full/empty");
  EXPECT_FALSE(RemoveEmptyFolder(folder / "full"));
  {
    const FileFaults fault({.steps = {FileStep::Remove}});
    EXPECT_EQ(ErrorOf([&] { RemoveEmptyFolder(folder / "full/empty"); }, folder / "full/empty"), EIO);
  }
  EXPECT_TRUE(RemoveEmptyFolder(folder / "full/empty"));
  EXPECT_TRUE(RemoveEmptyFolder(folder / "full/empty")) << "Gone already";
  EXPECT_THAT(Names(folder.path()), ElementsAre("full"));
  EXPECT_THAT(Names(folder / "full"), testing::IsEmpty());
}

}  // namespace
}  // namespace engine
