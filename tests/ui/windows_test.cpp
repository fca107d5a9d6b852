/*
 * Opens, stacks, queues and closes windows in the real window layer, and changes screens behind a
 * curtain, tapping as a player would. Three small window classes differ in whether the background
 * may close them and in their depth, so a test can tell by name which one is on top. Most steps
 * run a second of frames after a tap, as opening and closing take time, and many tests end by
 * checking that just the background is left and that it takes no taps.
 */
#include "config/conf_base.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphics/image.h"
#include "support/log_capture.h"
#include "ui/screens/screen_switching.h"
#include "ui/screens/switch_screen.h"
#include "ui/stage.h"
#include "ui/windows/info_window.h"
#include "ui/windows/story_windows.h"

namespace mochi {
namespace {

class EasyWindow : public Window {
  bool CanBeClosedByBackground() const override { return true; }
};
class StubbornWindow : public Window {
  bool CanBeClosedByBackground() const override { return false; }
};
// Depth -1 puts it in front of windows at the usual depth, whatever the order they were shown in.
class FrontWindow : public EasyWindow {
  int ZOrder() const override { return -1; }
};

// A point outside the windows' frames, where a tap reaches the background, if one is up.
constexpr Vec2 kCorner{20, 20};

class WindowsTest : public StageTest {
 protected:
  // Holds the open windows and one lasting child, the background, so a count of 1 means that no
  // window is left.
  static Ref<SceneObject> container() { return G::windows->owner().Find("canvas/window_container"); }

  // Registered here and not for good, since other tests go through all the game's windows.
  template <class T>
  static void AddWindowClass() {
    const std::string name = ShortTypeName(typeid(T));
    TemplatePathAttribute(typeid(T), "test/" + name);
    // The doubled braces come out as single ones. For EasyWindow the text is test/EasyWindow:
    // {extends: kit/window, $on_close: Close, EasyWindow: }, and its last key names the component,
    // which therefore has to be registered under the class name.
    test::AddAssets(Format("test/{0}: {{extends: kit/window, $on_close: Close, {0}: }}", name));
  }
  void SetUp() override {
    // Goes first: it mounts the content with the kit/window template that the new ones extend.
    StageTest::SetUp();
    AddWindowClass<EasyWindow>();
    AddWindowClass<StubbornWindow>();
    AddWindowClass<FrontWindow>();
  }

  // Takes a point or an object, as Tap does. The second lets the closing and whatever opens next
  // finish before the test looks.
  static void TapAndSettle(const auto& target) {
    Tap(target);
    test::RunSeconds(1);
  }
  static void TapCrossOfTopmost() { TapAndSettle(G::windows->GetTopmostWindow()->GetChildRecursive("btn_close")); }

  static void ExpectNothingLeft() {
    EXPECT_EQ(container()->child_count(), 1) << "only the background stays";
    EXPECT_TRUE(G::windows->ThereIsNoHidingWindows());
    // A background left active without a window would swallow the taps meant for the screen below.
    EXPECT_FALSE(Pointer::HitAt(kCorner).object);
  }
};

REGISTER_COMPONENT(EasyWindow);
REGISTER_COMPONENT(StubbornWindow);
REGISTER_COMPONENT(FrontWindow);

TEST_F(WindowsTest, TheBackgroundClosesOnlyTheTopmostAndOnlyIfItAllows) {
  // Shown first but on top by its depth. The corner taps then close FrontWindow and EasyWindow,
  // and the third leaves StubbornWindow standing, so its cross is needed.
  G::windows->ShowWindow<FrontWindow>();
  G::windows->ShowWindow<StubbornWindow>();
  G::windows->ShowWindow<EasyWindow>();
  test::RunSeconds(1);

  TapAndSettle(Screen::size() / 2.0f);
  EXPECT_EQ(G::windows->GetTopmostWindowName(), "FrontWindow") << "a tap on the window is not one on the background";
  for (const char* next : {"EasyWindow", "StubbornWindow", "StubbornWindow"}) {
    TapAndSettle(kCorner);
    EXPECT_EQ(G::windows->GetTopmostWindowName(), next);
  }
  TapCrossOfTopmost();
  ExpectNothingLeft();
}

TEST_F(WindowsTest, TheBackgroundStandsAtTheDepthOfTheWindowItIsUnder) {
  G::windows->ShowWindow<EasyWindow>();
  G::windows->ShowWindow<FrontWindow>();
  test::RunSeconds(1);
  const Ref<SceneObject> bg = container()->Find("bg");
  // The background moves to the depth of the topmost window, -1 here, and goes back to 0 once that
  // window has closed.
  EXPECT_EQ(bg->local_position().z, -1);
  TapAndSettle(kCorner);
  ASSERT_EQ(G::windows->GetTopmostWindowName(), "EasyWindow") << "the background still takes taps at its depth";
  EXPECT_EQ(bg->local_position().z, 0);
}

TEST_F(WindowsTest, QueuedWindowsOpenOneByOneInTheirOrder) {
  bool followed_up = false;
  G::windows->ShowAfter<StubbornWindow>();
  // The callback runs after EasyWindow closes, not when it opens: the flag is still false while
  // that window is on top and true by the time FrontWindow follows.
  G::windows->ShowAfterThen<EasyWindow>({NoOwner(), [&] { followed_up = true; }});
  G::windows->ShowAfter<FrontWindow>();
  test::RunSeconds(1);

  for (const std::string name : {"StubbornWindow", "EasyWindow", "FrontWindow"}) {
    ASSERT_EQ(G::windows->GetTopmostWindowName(), name);
    // The background and one window: the others are not created ahead of their turn.
    EXPECT_EQ(container()->child_count(), 2);
    EXPECT_EQ(followed_up, name == "FrontWindow");
    TapCrossOfTopmost();
  }
  ExpectNothingLeft();
}

TEST_F(WindowsTest, AWindowClosedAsItOpensLeavesNothingEvenWithTimeStopped) {
  Time::set_scale(0);
  // Closed before its opening has had a frame, and with the time scale at 0. The window must be
  // gone even so; the background is checked once time runs again.
  G::windows->ShowWindow<EasyWindow>()->Close();
  test::RunSeconds(1);
  Time::set_scale(1);
  EXPECT_EQ(container()->child_count(), 1);
  test::RunSeconds(1);
  ExpectNothingLeft();
}

TEST_F(WindowsTest, TheMessageBoxIsTappedAboveThePreloader) {
  // Stays up for the whole test, so the tap below has to reach the button in front of it.
  ObjectTemplates::New("windows/preloader/preloader");
  int confirmed = 0;
  const auto box = G::windows->GetOrCreateWindow<InfoWindow>();
  box->Show("Title", "Text", "OK", true, {NoOwner(), [&] { ++confirmed; }}, false, nullptr);
  test::RunSeconds(1);
  TapAndSettle(box->GetChildRecursive("btn_ok"));
  EXPECT_EQ(confirmed, 1);
  // The reference turns empty once the closed box is destroyed.
  EXPECT_FALSE(box);
}

TEST_F(WindowsTest, ASecondMessageReplacesTheFirstWithItsActions) {
  std::string ran;
  // Each action appends its own word, so the string shows which ran and in what order.
  const auto note = [&](const char* what) { return Callback<>(NoOwner(), [&ran, what] { ran += what; }); };
  const auto box = G::windows->ShowWindow<InfoWindow>("Old", "", "OK", true, note("old"), false, nullptr);
  test::RunSeconds(1);
  TapAndSettle(kCorner);
  ASSERT_TRUE(box) << "without a cross, the background does not close it";

  // Shown again on the same open box: its text, buttons and actions are all replaced, so "old"
  // must not run when OK is tapped.
  box->Show("New", "", "OK", true, note("ok"), true, note("cross"));
  test::RunSeconds(1);
  TapAndSettle(box->GetChildRecursive("btn_ok"));
  EXPECT_EQ(ran, "ok");

  // With a cross the background may close the box, but that counts as neither button.
  G::windows->ShowWindow<InfoWindow>("Last", "", "OK", true, note("ok"), true, note("cross"));
  test::RunSeconds(1);
  TapAndSettle(kCorner);
  EXPECT_EQ(ran, "ok") << "the background runs neither action";
  ExpectNothingLeft();
}

TEST_F(WindowsTest, APreparedWindowWaitsForACloseAndEachCloseRaisesItsEvents) {
  // Unlike ShowAfter, which opens at once when nothing is visible, this waits until some window
  // closes.
  G::windows->ShowAfterPrepared<FrontWindow>({NoOwner(), [](FrontWindow&) {}});
  test::RunSeconds(1);
  EXPECT_FALSE(G::windows->HasAnyVisible());

  int closes = 0;
  const auto window = G::windows->ShowWindow<EasyWindow>();
  window->on_close.Subscribe(NoOwner(), [&] { ++closes; });
  // Both calls raise the event, the second on a window already closing, so a listener has to bear
  // being told twice.
  window->Close();
  window->Close();
  test::RunSeconds(1);
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(G::windows->GetTopmostWindowName(), "FrontWindow");
}

TEST_F(WindowsTest, AStoryTurnsAPageForEachTapAndEndsOnce) {
  // Three pages take three taps, and the last of them ends the story. An empty one shows nothing
  // and ends on the extra tap below.
  for (const std::vector<std::string>& pages : {std::vector<std::string>{"one", "two", "three"}, {"one"}, {}}) {
    std::vector<ConfLocalizedString> strings(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) strings[i]._str = pages[i];
    int ends = 0;
    const auto story = G::windows->GetOrCreateWindow<CityWindow>();
    story->on_text_ends.Subscribe(NoOwner(), [&] { ++ends; });
    story->WithText(strings).Show();
    test::RunSeconds(1);

    for (const std::string& page : pages) {
      EXPECT_EQ(ends, 0);
      EXPECT_EQ(TextOf(story->GetChildRecursive("tf_page")), page);
      // No settling here: a page has to turn within the tap itself, as the next round reads the
      // label straight away.
      Tap(kCorner);
    }
    TapAndSettle(kCorner);  // Ends an empty story, and must not reach one that is fading out.
    EXPECT_EQ(ends, 1);
    ExpectNothingLeft();
  }
}

// Show is awaited until the curtain covers the screen, the callback then runs to its end, and only
// after that does the curtain lift. The old screen is thus swapped out of sight.
Routine ChangeScreen(EnumSwitchScreenType kind, Callback<> behind_curtain) {
  const Ref<ScreenSwitching> curtain = G::engine->screen_manager->CreateScreenSwitch(kind);
  co_await curtain->Show();
  behind_curtain();
  co_await curtain->Hide();
}

TEST_F(WindowsTest, AScreenChangesBehindEachKindOfCurtain) {
  using enum EnumSwitchScreenType;
  ScreenManager& screens = *G::engine->screen_manager;
  test::LogCapture log;
  for (const EnumSwitchScreenType kind : {LOGO, HINT, M3_WIN, M3_LOSS, HARD_LEVEL}) {
    SCOPED_TRACE(EnumName(kind));
    const auto swap = [&] {
      EXPECT_TRUE(screens.have_switch_screen());
      const Ref<SceneObject> curtain = screens.owner().children().back();
      // The logo is the one curtain without text.
      EXPECT_EQ(TextOf(curtain).empty(), kind == LOGO);
      screens.SetCurrentScreen(EnumGameScreen::INITIALIZATION);
      // The curtain must take the taps, or they would reach a screen that is being replaced.
      EXPECT_TRUE(Pointer::HitAt(kCorner).object->IsWithin(*curtain));
    };
    const RoutineHandle change = G::self->StartRoutine(ChangeScreen(kind, {NoOwner(), swap}));
    ASSERT_TRUE(test::RunUntil([&] { return !change.is_running(); }));
    EXPECT_FALSE(screens.have_switch_screen());
    // Neither the curtain nor the screen before may stay behind, or they would pile up from one
    // change to the next.
    EXPECT_EQ(screens.owner().children(), std::vector{screens.current_screen()->object()});
  }
  EXPECT_EQ(log.errors, std::vector<std::string>{});
  EXPECT_EQ(log.exceptions, std::vector<std::string>{});
}

// What the new screen queues as it is made opens once the player can see it, not behind the curtain.
TEST_F(WindowsTest, QueuedWindowsWaitForTheCurtainToLift) {
  ScreenManager& screens = *G::engine->screen_manager;
  G::windows->ShowWindow<EasyWindow>();
  test::RunSeconds(1);
  bool swapped = false;
  const auto swap = [&] {
    swapped = true;
    screens.SetCurrentScreen(EnumGameScreen::INITIALIZATION);
    // Closes EasyWindow, which was open before the change, so that it does not hold the queue
    // back.
    G::windows->CloseVisibleStack();
    G::windows->ShowAfter<StubbornWindow>();
    G::windows->ShowAfter<FrontWindow>();
  };
  const RoutineHandle change = G::self->StartRoutine(ChangeScreen(EnumSwitchScreenType::LOGO, {NoOwner(), swap}));
  std::string behind_curtain;
  ASSERT_TRUE(test::RunUntil([&] {
    // Polled as frames run. The swapped flag leaves out the time before the swap, when EasyWindow
    // is rightly visible, and the curtain check leaves out the time after it has lifted. The name
    // is kept so that a failure tells which window came early.
    if (swapped && screens.have_switch_screen() && G::windows->HasAnyVisible())
      behind_curtain = G::windows->GetTopmostWindowName();
    return !change.is_running();
  }));
  EXPECT_EQ(behind_curtain, "");
  for (const std::string name : {"StubbornWindow", "FrontWindow"}) {
    ASSERT_EQ(G::windows->GetTopmostWindowName(), name);
    TapCrossOfTopmost();
  }
  EXPECT_EQ(container()->child_count(), 1);
}

TEST_F(WindowsTest, ACurtainWithNoHintToDrawShowsTheLogo) {
  // An empty hints table, put in place before the curtain asks for a hint, leaves none to draw.
  const_cast<Ref<ExtensibleConfigs>&>(G::self->conf) = test::MakeConfigs("ConfHintsTable game/hints_table: {}");
  const Ref<SceneObject> curtain =
      ObjectTemplates::New(ScreenSwitching::GetScreenTemplatePath(EnumSwitchScreenType::HINT));
  curtain->GetComponent<SwitchScreen>()->WithImageHint(true, "");
  EXPECT_EQ(curtain->Find("picture/hint_image")->GetComponent<Image>()->sprite, Assets::Load<Sprite>("brand/logo"));
  EXPECT_EQ(TextOf(curtain), "");
}

}  // namespace
}  // namespace mochi
