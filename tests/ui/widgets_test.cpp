/*
 * Drives the pointer helpers and the small widgets as a player would, with presses, drags and
 * touches fed into the input feed, and reads back what they report or show. Pointer tests look at
 * Mouse, swipes, pinches and idle time. Widget tests place a template on a canvas, set its values
 * and inspect labels, fills and active children. Nearly all of them need frames to run between
 * input and check, since input is picked up as frames pass.
 */
#include "config/game_settings.h"
#include "core/scene/hierarchy.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "support/log_capture.h"
#include "ui/input/gestures.h"
#include "ui/input/mouse.h"
#include "ui/screens/preloader_view.h"
#include "ui/stage.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/comfort_reward_animation.h"
#include "ui/widgets/lives_view.h"
#include "ui/widgets/love_progress.h"
#include "ui/widgets/price.h"
#include "ui/widgets/time_part_view.h"
#include "ui/windows/info_window.h"

namespace mochi {
namespace {

using WidgetsTest = StageTest;
using PointerTest = StageTest;

// Updates Mouse once per fixed step and adds up the steps that report a long tap, so a tap
// reported on two steps would count twice.
class LongTapCounter : public Component {
 public:
  void OnFixedStep() override {
    Mouse::update();
    count += Mouse::longTap();
  }
  int count = 0;
};

TEST_F(PointerTest, EveryStillPressIsOneLongTapWhereverItFallsBetweenFixedSteps) {
  const auto taps = SceneObject::Create("head")->AddComponent<LongTapCounter>();
  // The press is held for 1 + 29 frames and released in one more. The count must rise by exactly
  // one each round: a step that missed the tap, or saw it twice, would show here.
  for (int press = 1; press <= 12; ++press) {
    Press({300, 300});
    // The flag is cleared by a new press and stays set after the release, so code that runs on the
    // release can still tell a long tap from a short one.
    EXPECT_FALSE(Mouse::longTapContinues);
    test::RunFrames(29);
    Release();
    EXPECT_EQ(taps->count, press);
    EXPECT_TRUE(Mouse::longTapContinues);
  }

  // Held for 0.6 seconds in all and back at its starting point at the end, so comparing the two
  // ends alone would take it for a still press.
  Press({300, 300});
  InputFeed::MovePointer({330, 300});
  test::RunSeconds(0.3f);
  InputFeed::MovePointer({300, 300});
  test::RunSeconds(0.3f);
  EXPECT_EQ(taps->count, 12) << "a drag that comes back is no long tap";
}

// As between two screens: a cat made then must not fail on the pointer.
TEST_F(PointerTest, WithoutAMainCameraThePointerIsNowhere) {
  // The stage creates no camera. With one, the zeros below would prove nothing.
  ASSERT_FALSE(engine::Camera::main());
  Press({300, 300});
  EXPECT_EQ(Mouse::vp_position(), kZero);
  EXPECT_EQ(Mouse::position(), kZero);
  EXPECT_EQ(Mouse::worldPosition(), kZero);
  EXPECT_EQ(Mouse::GetWorldPositionOnPlane({300, 300}, 1), kZero);
  EXPECT_FALSE(Mouse::IsOverCat());
  Release();
}

TEST_F(PointerTest, NothingIsDraggedThroughAWindow) {
  Tap({600, 300});
  EXPECT_TRUE(Mouse::CanDragNow());
  // InfoWindow has a Show of its own with arguments, which hides the plain one, so the base is
  // named.
  G::windows->GetOrCreateWindow<InfoWindow>()->Window::Show();
  test::RunSeconds(1);
  EXPECT_FALSE(Mouse::CanDragNow());
}

// A move to the right selects the previous item; a move to the left or along positive y selects
// the next.
TEST_F(PointerTest, SwipesSelect) {
  using enum SelectSwipeDirection;
  std::optional<SelectSwipeDirection> heard;
  const auto detector = SceneObject::Create("store")->AddComponent<SelectSwipeDetector>();
  detector->on_dispatch.Subscribe(NoOwner(), [&](SelectSwipeDirection direction) { heard = direction; });

  // The first move is about 148 long but 105 along either axis, and selects nothing, while 113
  // along a single axis is enough. Length alone does not make a swipe.
  const std::pair<Vec2, std::optional<SelectSwipeDirection>> cases[] = {
      {{105, 105}, std::nullopt}, {{113, 0}, PREV}, {{-113, 0}, NEXT}, {{0, 113}, NEXT}};
  for (const auto& [move, expected] : cases) {
    // Without this, a direction heard in an earlier case could pass for this one.
    heard.reset();
    Press({500, 300});
    InputFeed::MovePointer(Vec2(500, 300) + move);
    Release();
    EXPECT_EQ(heard, expected) << move.x << ", " << move.y;
  }
}

TEST_F(PointerTest, SpreadFingersAndTheWheelZoomIn) {
  PinchZoom pinch;
  const auto zoom_after_frame = [&] {
    test::RunFrames(1);
    pinch.Update();
    return pinch.zoom;
  };
  InputFeed::BeginTouch(1, {600, 300});
  InputFeed::BeginTouch(2, {600, 400});
  // The first frame with two fingers gives no zoom, as there is no earlier distance to compare
  // with.
  EXPECT_EQ(zoom_after_frame(), 0);
  // The fingers go from 100 to 175 apart, and those 75 give a quarter of the zoom.
  InputFeed::MoveTouch(2, {600, 475});
  EXPECT_NEAR(zoom_after_frame(), 0.25f, 1e-4f);
  InputFeed::TurnWheel(100);
  EXPECT_EQ(zoom_after_frame(), 1);
}

TEST(UserInputIdle, LastsUntilATouchAndWaitsAgainAfterItsRelease) {
  std::string events;
  UserInputIdleBehaviourLogic idle(10);
  idle.OnIdleTimeoutStart.Subscribe(NoOwner(), [&] { events += '<'; });
  idle.OnIdleTimeoutEnd.Subscribe(NoOwner(), [&] { events += '>'; });

  // Exactly 10 seconds is not yet idle, 11 is, and more waiting raises nothing new. After the
  // touch, the first update without one starts the wait afresh and does not count its own 99
  // seconds; the 11 after it do.
  const std::tuple<bool, float, std::string> steps[] = {{false, 10, ""},   {false, 1, "<"},  {false, 99, "<"},
                                                        {true, 1, "<>"},   {true, 99, "<>"}, {false, 99, "<>"},
                                                        {false, 11, "<><"}};
  for (const auto& [touch, seconds, expected] : steps) {
    idle.Update(touch, seconds);
    EXPECT_EQ(events, expected);
  }
  // A reset while idle raises the end event, so a listener is not left with a start that has no
  // end.
  idle.Reset();
  EXPECT_EQ(events, "<><>");
}

TEST_F(WidgetsTest, ACountdownShowsThePartsThatMatter) {
  const Ref<SceneObject> countdown = Place("widgets/countdown");
  // 3725 seconds are 1:02:05. From an hour on the seconds show on request; below an hour they show
  // without it, as 125 gives 02:05.
  const std::tuple<uint32_t, bool, std::string> cases[] = {
      {3725, false, "01:02"}, {3724, true, "01:02:04"}, {125, false, "02:05"}, {0, false, "00:00"}};
  for (const auto& [seconds, with_seconds, expected] : cases) {
    countdown->GetComponent<TimePartView>()->SetTime(TimeUtil::FormatTimeToParts(seconds, false), with_seconds);
    EXPECT_EQ(TextOf(countdown), expected);
  }
}

TEST(LivesView, UnlimitedPlayCountsInHoursFromAnHourOn) {
  EXPECT_EQ(LivesView::FormatInfiniteTime(3599), "59:59");
  // Hours run on past a day, and the minutes are not padded.
  EXPECT_EQ(LivesView::FormatInfiniteTime(25 * 3600 + 60), "25h1m");
}

TEST_F(WidgetsTest, ACheckboxFollowsTaps) {
  const Ref<SceneObject> box = Place("widgets/checkbox");
  for (const bool expected : {true, false}) {
    Tap(box);
    EXPECT_EQ(box->GetComponent<Checkbox>()->State(), expected);
    EXPECT_EQ(box->Find("box/check")->active_self(), expected);
  }
}

TEST_F(WidgetsTest, AHeldButtonRepeatsUntilItIsLocked) {
  const Ref<SceneObject> arrow = Place("widgets/lockable_next");
  int ticks = 0;
  const Ref<Button> button = ButtonExtensions::OnHoldDown(arrow->GetComponent<Button>(), {NoOwner(), [&] { ++ticks; }});
  Press(*Pointer::PlaceOf(*arrow));
  test::RunSeconds(1);
  // About fifty ticks a second, with one to spare for where the press falls between them.
  EXPECT_NEAR(ticks, 50, 1);

  ticks = 0;
  // The pointer is still down, so it is the lock that must stop the repeating, not a release.
  button->set_interactable(false);
  test::RunSeconds(1);
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(arrow->Find("lock")->active_self());
  EXPECT_FALSE(arrow->Find("icon")->active_self());
}

TEST_F(WidgetsTest, AnUnknownCurrencyKeepsTheIconButShowsTheAmount) {
  G::engine->settings = Engine::conf().Get<ConfGameSettings>("@game/settings");
  const Ref<SceneObject> tag = Place("widgets/price_button");
  test::LogCapture log;
  // Gives the tag its diamond icon, which the unknown currency after it must leave in place while
  // the amount changes.
  tag->GetComponent<Price>()->SetPrice(G::engine->settings->diamonds, 5);
  tag->GetComponent<Price>()->SetPrice(7, 120);
  EXPECT_NE(log.errors.at(0).find("Unknown currency_proto_id = 7"), std::string::npos);
  EXPECT_EQ(GetChild<Image>(tag, "icon")->sprite, Assets::Load<Sprite>(Price::DIAMOND_PATH));
  EXPECT_EQ(TextOf(tag), "120");
}

TEST_F(WidgetsTest, ThePreloaderKeepsAProgressThatCameBeforeItsFirstFrame) {
  const auto preloader = ObjectTemplates::New<PreloaderView>("windows/preloader/preloader");
  preloader->set_progress(0.75f);
  test::RunFrames(1);
  const auto bar = preloader->GetChildRecursive<Image>("bar");
  EXPECT_EQ(bar->fill_amount, 0.75f);
  // The marker is placed from the middle of the bar: 0.75 - 0.5 leaves a quarter of the width.
  EXPECT_EQ(preloader->GetChildRecursive("marker")->local_position().x, RectTransform::Of(bar->owner()).size().x / 4);
}

TEST_F(WidgetsTest, TheLoveRingGlowsOnlyWhileItGrows) {
  const auto ring = Place("widgets/love_progress")->GetComponent<LoveProgress>();
  // The same call twice: the first raises the progress to 1, the second finds it there already, so
  // nothing grows and the calm glow shows.
  for (const bool grows : {true, false}) {
    ring->UpdateProgressView(1, 0.3f, true);
    EXPECT_EQ(ring->GetChildRecursive("active_glow")->active_self(), grows);
    EXPECT_EQ(ring->GetChildRecursive("calm_glow")->active_self(), !grows);
  }
  // A full ring is drawn at 0.97 of the circle.
  EXPECT_FLOAT_EQ(ring->GetChild<Image>("slider")->fill_amount, 0.97f);
}

TEST_F(WidgetsTest, TheLoveRingsWaitFillsItAndBlinksItsColon) {
  const auto ring = Place("widgets/love_progress")->GetComponent<LoveProgress>();
  ring->UpdateProgressView(0.2f, 0.3f, true);
  const auto colon = [&] { return ring->GetChildRecursive<Label>("minutes_colon")->text(); };
  // An odd second blanks the colon with a space, an even one shows it. The wait also fills the
  // ring, though the progress was set to 0.2.
  ring->UpdateWaitTimer(61, 0.3f);
  EXPECT_EQ(colon(), " ");
  EXPECT_FLOAT_EQ(ring->GetChild<Image>("slider")->fill_amount, 0.97f);
  EXPECT_TRUE(ring->GetChildRecursive("calm_glow")->active_self()) << "waiting is no growth to celebrate";
  ring->UpdateWaitTimer(60, 0.3f);
  EXPECT_EQ(colon(), ":");
  // Four hours to wait, less a second, read as hours, minutes and seconds: not as three minutes and 59 seconds.
  ring->SetCompleteState(true);
  // 14398 seconds, an even number, so the colons are visible in the text compared below.
  ring->UpdateWaitTimer(4 * 3600 - 2, 0.3f);
  EXPECT_EQ(TextOf(ring->GetChildRecursive("time")), "03:59:58");
}

TEST_F(WidgetsTest, TheComfortPlaqueGrowsWithItsTextAndRemovesItself) {
  const Ref<SceneObject> hud = test::Spawn("Canvas:");
  hud->set_name("UI");
  // The routines run up to their first wait at once, so both plaques can be measured before a
  // frame has passed.
  G::self->StartRoutine(ComfortRewardAnimation::Play("+5"));
  G::self->StartRoutine(ComfortRewardAnimation::Play("+1500"));
  const auto width = [&](int index) { return GetChild<RectTransform>(hud->child(index), "bonus_base")->size().x; };
  // Three more characters, at 30 each.
  EXPECT_EQ(width(1) - width(0), 90);
  test::RunSeconds(2);
  EXPECT_EQ(hud->child_count(), 0);
}

}  // namespace
}  // namespace mochi
