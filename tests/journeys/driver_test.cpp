/*
 * Drives a small scene through the driver's text commands and checks what reached it, mostly by
 * the notes that its Desk component keeps. DeskScene registers the scene and gives the options to
 * start in it, and Play feeds a script to a Driver that already runs. The tests cover which object
 * a name picks, the reason a failed command gives, a disk that refuses writes, the rows of a
 * picture, and what passes from one run of a Journey to the next. The last two leave the desk
 * aside and start with the client's own content, or with a path that has none.
 */
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <sstream>

#include "drive/commands.h"
#include "engine/reflect/describe.h"
#include "engine/scene/time.h"
#include "engine/services/files.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "support/journey.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_assets.h"

namespace drive {
namespace {

using namespace engine;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Keeps a record of what reached the scene, in order and with a space after each word, so two taps
// on the free button read "free free ". Note and Break are described by name because the scene's
// buttons call them by name.
struct Desk : Component {
  static void Describe(Description<Desk>& d) {
    d.Method("Note", [](Desk& desk, const std::string& word) { desk.notes += word + " "; });
    d.Method("Break", [](Desk&) { throw Exception("broken on purpose"); });
  }
  void OnAppPause(bool paused) override { notes += paused ? "paused " : "resumed "; }
  // Goes to the preferences and not to the notes, since the component ends with its run and the
  // next run has to read this.
  void OnAppQuit() override { Service<Preferences>().SetString("ending", "quit"); }

  std::string notes;
};
REGISTER_COMPONENT(Desk);

desktop::Options DeskScene() {
  // Shade comes after Below and is larger than the button there, so it covers Below/Ok at the
  // centre, while the other Ok stands clear of it. The buttons share desk_button and differ in the
  // $call they fill in; Dead and Far keep its Note(nothing).
  test::AddAssets(R"(
    desk_button: {abstract: true, $call: Note(nothing), size: [100, 60], Panel: , Button: {on_click: $call}}
    desk:
      Canvas:
      Desk:
      /Red: {anchor: TopLeft, size: [100, 100], Panel: {color: "#FF0000", radius: 0}}
      /Below:
        /Ok: {extends: desk_button, $call: Note(below)}
      /Shade: {size: [200, 100], Panel: }
      /Free:
        /Ok: {extends: desk_button, at: [300, 200], $call: Note(free)}
      /Dead: {extends: desk_button, at: [-300, 0], Button: {interactable: false}}
      /Far: {extends: desk_button, at: [5000, 0]}
      /Faulty: {extends: desk_button, at: [0, -200], $call: Break}
      /Hidden: {active: false}
      /Name:
        at: [0, 200]
        size: [300, 60]
        InputField: {label: Text}
        /Text: {Label: }
  )");
  return {.scene = "desk"};
}

void Play(Driver& driver, const std::string& commands) {
  std::istringstream lines(commands);
  RunCommands(driver, lines);
}

TEST(Driver, TapsTheReachableObjectOfThatNameAndTypes) {
  Driver driver(DeskScene());
  // Of the two objects named Ok only Free/Ok can be reached. The second tap hits the same button
  // by place: on a 1334x750 screen the centre is 667, 375, and the button's offset of 300 right
  // and 200 up gives 967, 175, as the screen counts down from its top.
  Play(driver,
       "# A comment\n\ntap Ok\ntap 967 175\npause\nwait 1\nresume\ntap Name\ntype Мурка the cat\nkey backspace");
  EXPECT_EQ(driver.Get("desk")->GetComponent<Desk>()->notes, "free free paused resumed ");
  EXPECT_EQ(driver.Text("Name"), "Мурка the ca");

  Play(driver, "spawn desk Free\nuntil Free/desk/Red");
  // The copy lives two more seconds of the game's clock, and Gone has to return when it goes; the
  // 0.05 leaves room for the length of a frame or so.
  driver.Get("Free/desk")->DestroyAfter(2);
  const float start = Time::time();
  driver.Gone("Free/desk (copy)");
  EXPECT_NEAR(Time::time() - start, 2, 0.05);
}

TEST(Driver, FailsWithTheLineAndTheReason) {
  const test::LogCapture log;
  // One driver takes all the cases, so a failed command must also leave it fit for the next.
  Driver driver(DeskScene());
  const std::pair<const char*, const char*> cases[] = {
      {"tap Below/Ok", "is covered by desk/Shade"},
      {"tap Dead", "is not usable"},
      {"tap Far", "is off the screen"},
      {"tap Nothing", "is not there"},
      {"text Hidden", "is not active"},
      {"tap Faulty", "broken on purpose"},
      {"until Hidden", "Timed out waiting for 'Hidden'"},
      {"gone Shade", "Timed out"},
      {"type hello", "No field has the keyboard"},
      {"drag 1 2 3", "An argument is missing"},
      {"wait soon", "Expected a number"},
      {"key Banana", "expected one of"},
      {"tpa Ok", "unknown command 'tpa'"},
  };
  for (const auto& [command, reason] : cases) {
    EXPECT_THAT([&] { Play(driver, std::string("timeout 1\n") + command); },
                ThrowsMessage<Exception>(testing::AllOf(HasSubstr("line 2"), HasSubstr(reason))));
  }
  // A tap that went through in spite of its error would have left "below " or "nothing " here.
  EXPECT_EQ(driver.Get("desk")->GetComponent<Desk>()->notes, "");
}

// A disk that takes nothing, the driver's own clock included, fails the command that met it and no more: the driver
// ends whole, and its run's clock is lost with a line that says so.
TEST(Driver, OnADiskThatTakesNothingTheFailingCommandIsTheFailure) {
  const test::TempDir folder;
  const test::LogCapture log;
  // Declared outside the lambda so that the disk still refuses when the Driver is destroyed, which
  // is when its clock is to be kept. Inside, after the Driver, it would be gone first.
  std::optional<FileFaultInjector> full_disk;
  EXPECT_THAT(
      [&] {
        desktop::Options options = DeskScene();
        options.data_dir = folder.path();
        Driver driver(options);
        // Put in place only after the Driver has started, so the start itself meets a working
        // disk.
        full_disk.emplace([](FileStep, const std::filesystem::path&) { return true; }, ENOSPC);
        Play(driver, "tap Ok\ntap Nothing");
      },
      ThrowsMessage<Exception>(testing::AllOf(HasSubstr("line 2"), HasSubstr("is not there"))));
  EXPECT_THAT(log.errors, testing::Contains(testing::AllOf(HasSubstr("Can't keep the driver's clock"),
                                                           HasSubstr(std::strerror(ENOSPC)))));
}

TEST(Driver, AShotHasItsTopRowFirst) {
  const test::TempDir folder;
  desktop::Options options = DeskScene();
  options.width = 1024;
  options.height = 768;
  Driver driver(options);
  driver.Shot(folder / "shots/desk.png");

  const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot(IMG_Load((folder / "shots/desk.png").c_str()),
                                                                  SDL_FreeSurface);
  // IMG_Load gives null for a file it cannot read, and the lines below use the surface.
  ASSERT_TRUE(shot);
  EXPECT_EQ(glm::ivec2(shot->w, shot->h), glm::ivec2(1024, 768));
  const glm::ivec2 place(driver.PlaceOf(driver.Get("Red")));
  // The pitch is the length of a row in bytes, padding included, so it and not the width leads to
  // row place.y. With the bottom row first, this would be a place low on the screen and not the
  // red square.
  const auto* pixel =
      static_cast<uint8_t*>(shot->pixels) + place.y * shot->pitch + place.x * shot->format->BytesPerPixel;
  EXPECT_LT(place.y, 100);
  EXPECT_THAT(std::vector(pixel, pixel + 3), testing::ElementsAre(255, 0, 0));
}

TEST(Journey, ARestartKeepsTheDataAndTheClockAndAKillSkipsTheQuit) {
  test::Journey journey(DeskScene());
  journey.PlayAndKill([&](Driver& game) {
    // An hour ahead: a next run that lost the clock would be off by about 3600 seconds, far past
    // the 2 allowed below.
    game.Skip(3600);
    journey.Remember("stamp", std::to_string(Time::utc_seconds()));
  });
  journey.Play([&](Driver&) {
    EXPECT_FALSE(Service<Preferences>().HasKey("ending"));
    EXPECT_NEAR(Time::utc_seconds(), std::stod(journey.Recall("stamp")), 2);
  });
  // The second run ended in the ordinary way, so its quit is what this one reads.
  journey.Play([](Driver&) { EXPECT_EQ(Service<Preferences>().GetString("ending"), "quit"); });
}

// The first frame of a run hands the graphics driver every picture at once, which is where its threads once rounded a
// few tiles of the story's first page otherwise, in about one run of twenty.
TEST(Journey, FreshRunsOfTheSameCommandsTakeTheSameShot) {
  // With one odd run in twenty, forty runs all agree with a chance of 0.95 to the power of 40,
  // about 0.13, so such a fault shows in some 87 of 100 passes.
  constexpr int kRuns = 40;
  const test::TempDir folder;
  std::string first;
  for (int run = 0; run < kRuns; ++run) {
    test::Journey journey;
    journey.Play([&](Driver& game) {
      game.Wait(3);
      game.Shot(folder / "story.png");
    });
    const std::string shot = ReadWholeFile(folder / "story.png");
    if (run == 0) first = shot;
    ASSERT_FALSE(shot.empty());
    // Compared inside ASSERT_TRUE because ASSERT_EQ would print both pictures' bytes on a failure.
    ASSERT_TRUE(shot == first) << "run " << run << " took another shot than the first";
  }
}

TEST(Client, MissingContentNamesThePathTried) {
  EXPECT_THAT([] { Driver({.content = "/nowhere"}); }, ThrowsMessage<Exception>(HasSubstr("/nowhere/resources.bytes")));
}

}  // namespace
}  // namespace drive
