/*
 * Starts the desktop services on temporary folders and uses them as the game would, through
 * Service<T>(). Constructing a DesktopServices claims its folder and provides the services;
 * destroying it stores what changed and takes them away, which is why a restart is written here as
 * one scope after another. Requests such as a sign-in or a purchase answer in a later frame, so
 * tests call Frame::Run before they look at the result. Other tests make files fail or vanish to
 * check that ids, preferences and claims survive.
 */
#include "desktop/services/desktop_services.h"

#include <gmock/gmock.h>

#include <fstream>

#include "desktop/services/locked_directories.h"
#include "desktop/services/pretend_services.h"
#include "desktop/services/recorded_services.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/services/device.h"
#include "engine/services/files.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "engine/services/sharing.h"
#include "engine/ui/controls/button.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_assets.h"

namespace desktop {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Also checks that signing in is not immediate: there is no user until a frame has run. If the
// sign-in has not finished by then, value() throws and the test fails. It needs a living
// DesktopServices.
std::string SignedInId() {
  Service<SignIn>().Activate();
  Service<SignIn>().Authenticate([](bool success) { EXPECT_TRUE(success); });
  EXPECT_FALSE(Service<SignIn>().user());
  Frame::Run();
  return Service<SignIn>().user().value().id;
}

TEST(DesktopServices, OneGameAtATimeKeepsItsIdsAndPreferencesInAFolder) {
  test::TempDir folder;
  std::string device, account;
  {
    DesktopServices services({.data_dir = folder / "game", .language = "ru_RU.UTF-8"});
    // The language is cut out of the locale: "ru_RU.UTF-8" gives "ru".
    EXPECT_EQ(Service<Device>().language, "ru");
    device = Service<Device>().unique_id;
    account = SignedInId();
    // Not flushed here on purpose of the check below: the value read after the restart shows that
    // closing the services stores it.
    Service<Preferences>().SetInt("key", 3);
    // The claim holds even against the same process, so it is tied to the object that took it and
    // not to the process.
    EXPECT_THAT([&] { LockedDirectories second(folder / "game"); },
                ThrowsMessage<Exception>(HasSubstr("Another running game")));
  }
  // The services end with their owner, and asking for one afterwards throws instead of returning a
  // dangling reference.
  EXPECT_THROW(Service<Preferences>(), Exception);
  {
    DesktopServices services({.data_dir = folder / "game"});
    EXPECT_EQ(Service<Device>().unique_id, device);
    EXPECT_EQ(SignedInId(), account);
    EXPECT_EQ(Service<Preferences>().GetInt("key"), 3);
  }
  DesktopServices services({.data_dir = folder / "other"});
  EXPECT_NE(SignedInId(), account);
}

// An id that the disk will not show is never taken for one that is not there, which would put a new id in its place
// and lose the player's account: the start stops, naming the file, and the next start finds the same id.
TEST(DesktopServices, AnIdThatCannotBeLookedAtStopsTheStartAndIsKept) {
  test::TempDir folder;
  std::string account;
  {
    DesktopServices services({.data_dir = folder / "game"});
    account = SignedInId();
  }
  for (const char* id : {"account_id", "device_id"}) {
    SCOPED_TRACE(id);
    // The fault touches this one file and ends with the round. A failed start must also let go of
    // the folder: otherwise the second round would meet FoldersInUse instead of the system_error
    // expected here.
    const FileFaults fault({.steps = {FileStep::Stat}, .under = folder / "game" / id});
    EXPECT_THAT([&] { DesktopServices services({.data_dir = folder / "game"}); },
                ThrowsMessage<std::system_error>(HasSubstr(id)));
  }
  DesktopServices services({.data_dir = folder / "game"});
  EXPECT_EQ(SignedInId(), account);
}

// The game's folder taken away while it runs is no opening for a second game, and comes back on the next frame with
// every file that the game keeps there, as the game last wrote or read it.
TEST(DesktopServices, AFolderTakenAwayKeepsItsClaimAndComesBackWithWhatTheGameKeepsInIt) {
  test::TempDir folder;
  const std::filesystem::path game = folder / "game";
  std::string device, account;
  {
    DesktopServices services({.data_dir = game});
    device = Service<Device>().unique_id;
    account = SignedInId();
    Service<Preferences>().SetInt("key", 3);
    // Puts the preferences on the disk, so that the next scope only reads them. What comes back
    // there was never written by that run.
    ASSERT_TRUE(Service<Preferences>().Flush());
  }
  {
    DesktopServices services({.data_dir = game});
    ASSERT_EQ(Service<Preferences>().GetInt("key"), 3);
    const test::LogCapture log;
    std::filesystem::remove_all(game);
    // No frame has run since the removal, so the claim has to hold while its lock file is missing
    // from the folder.
    EXPECT_THAT([&] { LockedDirectories second(game); },
                ThrowsMessage<FoldersInUse>(HasSubstr("Another running game")));
    Frame::Run();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(game)) names.push_back(entry.path().filename());
    // A directory is listed in no particular order.
    std::ranges::sort(names);
    EXPECT_THAT(names, ElementsAre("account_id", "cache", "device_id", "lock", "preferences"));
    EXPECT_THAT(log.warnings, ElementsAre(HasSubstr("taken away")));
    // The lock file put back must carry the claim too; a fresh file that nobody holds would let a
    // second game in.
    EXPECT_THAT([&] { LockedDirectories second(game); },
                ThrowsMessage<FoldersInUse>(HasSubstr("Another running game")));
  }
  DesktopServices services({.data_dir = game});
  EXPECT_EQ(Service<Device>().unique_id, device);
  EXPECT_EQ(SignedInId(), account);
  EXPECT_EQ(Service<Preferences>().GetInt("key"), 3);
}

// In the user's own folders the cache lies apart from the data, and is claimed and kept as the data is: the record of
// calls written there comes back with it.
TEST(DesktopServices, ACacheApartFromTheDataIsKeptToo) {
  test::TempDir folder;
  // `was` stays empty for a variable that was not set, which differs from one set to an empty
  // text, so that the end of the test can restore either.
  struct Variable {
    const char* name;
    std::filesystem::path value;
    std::optional<std::string> was;
  } variables[] = {{"XDG_DATA_HOME", folder / "data"}, {"XDG_CACHE_HOME", folder / "cache"}};
  for (Variable& variable : variables) {
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    if (const char* was = getenv(variable.name)) variable.was = was;
    setenv(variable.name, variable.value.c_str(), /*overwrite=*/1);
  }
  {
    // An empty path selects the user's own folders, which follow the two variables set above.
    LockedDirectories folders("");
    EXPECT_EQ(folders.cache(), folder / "cache" / "mochi");
    EXPECT_THAT([&] { LockedDirectories second(""); }, ThrowsMessage<FoldersInUse>(HasSubstr("Another running game")));
    OutputFile record(folders.cache() / "services.log", OutputFile::Mode::Append);
    record.Write("before\n");
    std::filesystem::remove_all(folders.cache());
    // The open file no longer has a name, but still takes writes. Keep, called directly because no
    // frame runs here, must bring back these bytes as well as those from before the removal.
    record.Write("while gone\n");
    folders.Keep();
    EXPECT_EQ(ReadWholeFile(folders.cache() / "services.log"), "before\nwhile gone\n");
    EXPECT_TRUE(std::filesystem::exists(folders.cache() / "lock"));
  }
  for (const Variable& variable : variables) {
    variable.was ? setenv(variable.name, variable.was->c_str(), /*overwrite=*/1) : unsetenv(variable.name);
  }
}

TEST(DesktopServices, PurchasesAndVideosEndAsChosenInALaterFrame) {
  test::TempDir folder;
  DesktopServices services({.data_dir = folder.path()});
  std::vector<std::string> heard;
  Service<RewardedVideo>().Initialize("game", false);
  Service<AppStore>().Initialize(
      {{"gems", "$2"}}, {.process_purchase =
                             [&](const StoreProduct& product) {
                               heard.push_back(product.id + " " + product.localized_price);
                               return PurchaseProcessing::Complete;
                             },
                         .on_purchase_failed = [&](auto&, StoreFailure why) { heard.emplace_back(ToString(why)); }});
  // A product missing from the catalogue fails with its own reason, and before any outcome has
  // been chosen for the prompt.
  Service<AppStore>().InitiatePurchase("unknown");
  Frame::Run();
  EXPECT_THAT(heard, ElementsAre("ProductUnavailable"));

  // One choice drives both services: Cancel, for instance, ends the purchase as UserCancelled and
  // the video as Skipped.
  const std::tuple<PretendOutcome, std::string, VideoResult> cases[] = {
      {PretendOutcome::Succeed, "gems $2", VideoResult::Finished},
      {PretendOutcome::Fail, "PaymentDeclined", VideoResult::Failed},
      {PretendOutcome::Cancel, "UserCancelled", VideoResult::Skipped},
  };
  for (const auto& [choice, purchase, video] : cases) {
    heard.clear();
    std::optional<VideoResult> result;
    // Replaces the prompt before anything is requested, so both requests of this round meet the
    // chosen outcome.
    Provide<PretendPrompt>(std::make_unique<FixedPretendPrompt>(choice));
    Service<AppStore>().InitiatePurchase("gems");
    Service<RewardedVideo>().Show("tv", [&](VideoResult ended) { result = ended; });
    // Neither callback may run inside the call that asked for it.
    EXPECT_TRUE(heard.empty() && !result);
    Frame::Run();
    EXPECT_THAT(heard, ElementsAre(purchase));
    EXPECT_EQ(result, video);
  }
}

TEST(DesktopServices, ThePretendWindowAnswersOnceHoweverItCloses) {
  test::TempDir folder;
  test::MountContent();
  DesktopServices services({.data_dir = folder.path()});
  std::vector<PretendOutcome> heard;
  // The empty name stands for a window destroyed without a button, as when its scene goes away. It
  // must still answer, as Cancel, or whoever asked would wait forever.
  for (const std::string button : {"btn_succeed", "btn_fail", "btn_cancel", ""}) {
    Service<PretendPrompt>().Ask("Title", "Detail", [&](PretendOutcome outcome) { heard.push_back(outcome); });
    const Ref<SceneObject> window = Scene::Find("pretend (copy)");
    button.empty() ? window->Destroy() : window->Find("panel/" + button)->GetComponent<Button>()->Invoke();
    test::RunFrames(2);
    // The window has to be gone before the next round, whose Find looks for the same name.
    EXPECT_FALSE(window);
  }
  using enum PretendOutcome;
  // Four windows and exactly four answers: a button that closes its window must not add a Cancel
  // from the destruction.
  EXPECT_THAT(heard, ElementsAre(Succeed, Fail, Cancel, Cancel));
}

TEST(DesktopServices, PicturesGetFreshNamesButOnlyWithADisplay) {
  test::TempDir home;
  setenv("HOME", home.path().c_str(), 1);
  setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
  // The pictures folder is read from this file, with $HOME replaced by the variable set above.
  std::ofstream(home / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  // Without a display nothing is saved, so "first" gets number 1. The services start anew each
  // round, so number 2 comes from finding "Cat 1.png" on the disk and not from a counter in
  // memory.
  for (const auto& [has_display, picture] : {std::pair(false, "none"), {true, "first"}, {true, "second"}}) {
    DesktopServices services({.data_dir = home / "game", .has_display = has_display});
    // The temporary stream closes at the end of the statement, so the picture is complete before
    // it is saved.
    std::ofstream(home / "shot.png") << picture;
    Service<Sharing>().SaveToGallery(home / "shot.png", "Cats", "Cat {0}.png");
  }
  EXPECT_EQ(ReadWholeFile(home / "Bilder/Cats/Cat 1.png"), "first");
  EXPECT_EQ(ReadWholeFile(home / "Bilder/Cats/Cat 2.png"), "second");
}

// The share window tells the player, rather than saying "Saved".
TEST(DesktopServices, APictureThatTheDiskWillNotTakeThrowsAndLeavesNothing) {
  test::TempDir home;
  setenv("HOME", home.path().c_str(), 1);
  setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
  DesktopServices services({.data_dir = home / "game", .has_display = true});
  std::ofstream(home / "shot.png") << "picture";
  // The album's folder may be there, or be the first thing that the disk refuses.
  for (const bool album_there : {true, false}) {
    std::filesystem::remove_all(home / "Pictures");
    if (album_there) MakeFolders(home / "Pictures/Cats");
    {
      // Every file step fails as on a full disk, so the save stops at the first thing it tries.
      const FileFaultInjector full_disk([](FileStep, const std::filesystem::path&) { return true; }, ENOSPC);
      EXPECT_THROW(Service<Sharing>().SaveToGallery(home / "shot.png", "Cats", "Cat {0}.png"), std::system_error);
    }
    // A failed save leaves the album's folder as it was: it stays if it was there, and is not left
    // behind if it was not.
    EXPECT_EQ(std::filesystem::exists(home / "Pictures/Cats"), album_there);
    if (album_there) EXPECT_TRUE(std::filesystem::is_empty(home / "Pictures/Cats"));
  }
}

TEST(DesktopServices, OnlyWebAndMailAddressesAreOpened) {
  test::TempDir folder;
  test::LogCapture log;
  DesktopServices services({.data_dir = folder.path()});
  // A file address and a text without a scheme are refused, each with one logged error; only the
  // web address goes on to the record.
  for (const char* url : {"file:///bin/sh", "--help", "https://example.org"}) Service<Sharing>().OpenUrl(url);
  EXPECT_EQ(log.errors.size(), 2u);
  EXPECT_THAT(Service<LocalRecord>().ReadLines(), ElementsAre("open https://example.org"));
}

}  // namespace
}  // namespace desktop
