// The room's HUD, and the hints that stand over it.
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "config/homes.h"
#include "config/quests.h"
#include "config/store/extensible_configs.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "economy/shop/shop.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "home/hud/hint_manager.h"
#include "home/hud/home_progress.h"
#include "home/hud/home_quest_manager.h"
#include "home/hud/hud_states.h"
#include "home/hud/in_room_hud.h"
#include "home/hud/time_view.h"
#include "home/hud/tutorial_arrow_manager.h"
#include "home/rooms/room_level.h"
#include "home/screen/in_room_screen.h"
#include "pet/model/pet_manager.h"
#include "quests/hints/granny_hints.h"
#include "quests/messages/messages.h"
#include "quests/tutorial/tutorial_manager.h"
#include "support/journey.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"
#include "ui/windows/settings_window.h"

namespace mochi {
namespace {

// Starts every test in this fixture with a prepared game that has reached the room and with its
// HUD at hand. The tests tap or call the HUD and its hints, let game time pass, and look at which
// parts, windows and texts are there. Since each test has a game of its own, it may hide parts,
// change the language or destroy buttons without putting them back. What must hold across several
// starts is tested apart, with a Journey in place of the fixture.
class HudJourney : public testing::Test {
 protected:
  HudJourney() {
    WaitForHome(game);
    hud = InRoomHUD::GetHUD();
  }

  // Declared before hud, so it is built first and destroyed last: the constructor needs a running
  // game to find the HUD in, and the reference is let go before the game ends.
  drive::Driver game{{.prepared = true}};
  Ref<InRoomHUD> hud;
};

TEST_F(HudJourney, ButtonsOpenTheirWindows) {
  const std::pair<const char*, const char*> cases[] = {{"ButtonSettings", "SettingsWindow"},
                                                       {"ButtonHome", "SelectRoomWindow"},
                                                       {"ButtonShare", "ShareWindow"},
                                                       {"Play", "StartGameWindow"}};
  for (const auto& [button, window] : cases) {
    game.Tap(button);
    game.Until(window);
    G::windows->CloseVisibleStack();
    // The next button can be tapped only once this window has left the room clear.
    game.Gone(window);
  }
  EXPECT_EQ(game.Text("Play/view/tf_level"), "16");
}

TEST_F(HudJourney, ItIsHiddenForAsLongAsAnyHoldLasts) {
  // A hold given back at once must not leave the HUD hidden, even though its hiding had just been
  // asked for.
  InRoomHUD::Hide().Dispose();
  game.Wait(0.2f);
  EXPECT_TRUE(hud->IsVisible());

  SemaphoreCapture first = InRoomHUD::Hide();
  SemaphoreCapture second = InRoomHUD::Hide();
  // One of two holds is released, so one is left, and the HUD must stay hidden until that is
  // released too.
  first.Dispose();
  game.Wait(0.5f);
  EXPECT_FALSE(hud->IsVisible());
  // Taps the spot where the button stands: being hidden must also mean that it takes no touches.
  game.Tap(game.PlaceOf(game.Get("ButtonSettings")));
  EXPECT_FALSE(G::windows->HasAnyVisible());

  second.Dispose();
  game.Tap("ButtonSettings");
  game.Until("SettingsWindow");
}

// A hurried player's second tap comes before the HUD has gone: it must open no second window over the first.
TEST_F(HudJourney, ASecondButtonTappedAsTheFirstsWindowOpensDoesNothing) {
  struct Case {
    const char* first;
    const char* window;
    const char* second;
  };
  const Case cases[] = {{"ButtonDress", "DressStoreWindow", "ButtonDecor"},
                        {"ButtonDecor", "DecorStoreWindow", "ButtonHome"}};
  for (const auto& [first, window, second] : cases) {
    SCOPED_TRACE(first);
    // Measured before the first tap, while the HUD still stands in its usual place.
    const engine::Vec2 second_place = game.PlaceOf(game.Get(second));
    game.Tap(first);
    // Follows with no wait between, so it lands while the first window is only beginning to open.
    game.Tap(second_place);
    game.Wait(1);
    EXPECT_EQ(G::windows->GetTopmostWindowName(), window);
    G::windows->CloseVisibleStack();
    game.Wait(1);
    // These two are assertions, as the next case needs a room without windows and a HUD that can
    // be tapped.
    ASSERT_FALSE(G::windows->HasAnyVisible());
    ASSERT_TRUE(hud->IsVisible());
  }
}

TEST_F(HudJourney, SwitchingTouchesOffTwiceStillLetsThemComeBack) {
  // Off before the touches are switched off, so it must still be off when they come back: only
  // buttons that were on may be turned on again.
  hud->GetQuestButton()->set_enabled(false);
  hud->DisableTouchesOnButtons();
  // By now every button is off. If this second call took that as the state to return to, the
  // settings button would never come back.
  hud->DisableTouchesOnButtons();
  EXPECT_FALSE(hud->GetSettingsButton()->enabled());
  hud->EnableTouchesOnButtons();
  EXPECT_TRUE(hud->GetSettingsButton()->enabled());
  EXPECT_FALSE(hud->GetQuestButton()->enabled());
}

TEST_F(HudJourney, TheTutorialRevealsOnePartAfterAnother) {
  // Each row holds what its state adds to those before it. State 0 shows none of them, and state 3
  // shows the quest button and the money beside the two parts of states 1 and 2.
  const std::vector<std::vector<std::string>> revealed = {{},
                                                          {"ButtonFindMochi"},
                                                          {"Play"},
                                                          {"ButtonQuest", "Money"},
                                                          {"Diamonds"},
                                                          {"Lives"},
                                                          {"ButtonShare"},
                                                          {"ButtonSettings"},
                                                          {"ButtonDress"},
                                                          {"ButtonPhotoStudio"},
                                                          {"ButtonHome"}};
  const auto applier = hud->GetComponent<HudStateApplier>();
  for (int state = 0; state < std::ssize(revealed); ++state) {
    applier->ApplyState(EnumTutorialHudState{state});
    game.Step();
    // Goes through all rows for every state, so parts that should still be hidden are checked as
    // well: at state 2, Play must be found and ButtonQuest must not.
    for (int step = 0; step < std::ssize(revealed); ++step) {
      for (const std::string& part : revealed[step])
        EXPECT_EQ(game.Find(part).is_set(), step <= state) << part << state;
    }
  }
  // The table has eleven rows, for states 0 to 10, so 11 is the first that does not exist.
  EXPECT_THROW(applier->ApplyState(EnumTutorialHudState{11}), Exception);
}

TEST_F(HudJourney, ItShowsTheRoomsStarsAndTheNovelties) {
  // The prepared room's story has lit them all: nothing is left to count down to.
  game.Step(2);
  EXPECT_TRUE(game.Find("StarOff3/StarOn"));
  EXPECT_FALSE(game.Find("remaining_value"));
  const Ref<RoomLevel> room = G::game->selected_room();
  // Takes all the room has, so that the 65 added next is its whole experience.
  room->TakeXP(room->xp_value());
  room->AddXP(65);
  // The 7 is the number of one piece of clothing, not an amount: the badge further down counts one
  // novelty.
  G::engine->shop->novelties->Clothes().Add(7);
  hud->GetComponentInChildren<HomeProgress>()->show_progress = true;
  game.Wait(2);
  EXPECT_TRUE(game.Find("StarOff1/StarOn") && !game.Find("StarOff2/StarOn"));
  // With 65 gained and 65 still to go, the bar stands at exactly one half.
  EXPECT_EQ(game.Text("remaining_value"), "65");
  EXPECT_EQ(game.Get("HomeProgress")->GetComponent<Image>()->fill_amount, 0.5f);
  EXPECT_EQ(game.Text("ButtonDress/badge"), "1");

  const auto countdown = Instantiate("hud/time_view", game.Get("MainHUD"))->GetComponent<TimeView>();
  // Either side of the limit: a full hour gives no warning, and one second less does.
  for (const uint32_t seconds : {3600, 3599}) {
    countdown->UpdateTime(seconds);
    EXPECT_EQ(game.Find("time_view/warning_panel").is_set(), seconds == 3599);
  }
}

// A game saved before the story brought rooms their experience has none for the tasks it played. Its next start gives
// each room what they are worth, and only that: no more on the starts after, and nothing taken from a room with more.
TEST(HudStars, ARoomGetsWhatItsTasksDoneAreWorthOnceFromAnOlderSave) {
  // Looks the room up in the running game, so it can be used in each start.
  const auto room = [](const char* id) { return G::game->GetRoom(Configs::ID(id)); };
  constexpr char kCottage[] = "@home/01_home/01_room";
  constexpr char kFlat[] = "@home/02_home/01_room";
  test::Journey journey({.prepared = true, .levels_won = 20});
  journey.Play([&](drive::Driver& game) {
    WaitForHome(game);
    // What the prepared story gave the room is the measure of what its tasks are worth. Read it
    // before it is taken away below.
    journey.Remember("cottage", Format("{0}", room(kCottage)->xp_value()));
    // Leaves the room as an older save would have it: the tasks are done, but there is no
    // experience for them.
    room(kCottage)->TakeXP(room(kCottage)->xp_value());
    room(kFlat)->TakeXP(room(kFlat)->xp_value());
    room(kFlat)->AddXP(1000);  // From the testers' panel, say.
    game.Wait(1);              // Saved on its delay.
  });
  // The first start must give the missing experience. The second has the same expectations, so
  // giving it again would show as a greater value.
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(Format("start {0} after", start));
    journey.Play([&](drive::Driver& game) {
      WaitForHome(game);
      EXPECT_EQ(Format("{0}", room(kCottage)->xp_value()), journey.Recall("cottage"));
      EXPECT_EQ(room(kCottage)->level(), 3);
      // More than its tasks are worth, so it must be neither raised nor cut down to their value.
      EXPECT_EQ(room(kFlat)->xp_value(), 1000u);
    });
  }
}

TEST_F(HudJourney, ThePlayButtonWaitsForAQuestHintThatCountsItsPawDown) {
  ConfQuestTask task;
  task.icon_path = "icons/decor/sofa";
  task.description = "unwritten";
  task.paws_required = 2;
  InRoomScreen::Current()->GetHomeQuestManager()->ShowGrannyHint(MakeConf(task), /*remaining_paws=*/2);
  game.Tap("Play");
  // An impatient second tap, which must neither skip the hint nor open the window early.
  game.Tap("Play");
  // The description has no entry in the texts, and such a key is shown with a # before it.
  EXPECT_EQ(game.Text("quest_hint/bg/label"), "#unwritten");
  // The counter starts one above the paws that remain, so that the paw just won is seen to be
  // taken off: x3, and then x2.
  EXPECT_EQ(game.Text("paw_counter"), "x3");
  game.Wait(2);
  EXPECT_EQ(game.Text("paw_counter"), "x2");
  // The hint is still running here, so the window asked for by the taps has to wait. It opens
  // below without another tap.
  EXPECT_FALSE(G::windows->HasAnyVisible());
  game.Until("StartGameWindow");
  EXPECT_FALSE(game.Find("quest_hint"));
}

// As a won level's paw comes home under the window that a new contest opens, or as the player opens one over it.
TEST_F(HudJourney, AQuestHintKeepsClearOfTheWindowsOverTheRoomAndIsDroppedWhenTheRoomGoes) {
  ConfQuestTask task;
  task.icon_path = "icons/decor/sofa";
  task.description = "unwritten";
  task.paws_required = 2;
  const Ref<HomeQuestManager> quests = InRoomScreen::Current()->GetHomeQuestManager();
  // Looks for the bubble each time, as each hint shown below may have a new one.
  const auto bubble = [&] { return game.Get("quest_hint")->GetComponent<QuestGrannyHint>(); };

  game.Tap("ButtonSettings");
  game.Until("SettingsWindow");
  // Given while a window is open, the hint waits out of sight. Five seconds later it must be
  // neither shown nor used up.
  quests->ShowGrannyHint(MakeConf(task), /*remaining_paws=*/1);
  game.Wait(5);
  EXPECT_TRUE(bubble()->IsHidden());
  EXPECT_TRUE(quests->has_hint());
  game.Tap("Accept");
  game.Until([&] { return !bubble()->IsHidden(); }, "the hint to show");
  EXPECT_FALSE(G::windows->HasAnyVisible());
  game.Gone("quest_hint");

  // Now the other order: the hint is already to be seen when a window opens over it. This one is
  // dropped at once and does not come back.
  quests->ShowGrannyHint(MakeConf(task));
  game.Until([&] { return !bubble()->IsHidden(); }, "the hint to show");
  game.Tap("ButtonSettings");
  game.Wait(1);  // Much less than the hint's own time.
  EXPECT_FALSE(game.Find("quest_hint"));
  EXPECT_TRUE(G::windows->IsWindowVisible<SettingsWindow>());
  game.Tap("Accept");
  game.Gone("SettingsWindow");

  game.Tap("Play");
  game.Until("StartGameWindow");
  // A third hint waits under a window, but this window leads to a level. With the room gone, the
  // hint must go too.
  quests->ShowGrannyHint(MakeConf(task));
  game.Wait(1);
  EXPECT_TRUE(bubble()->IsHidden());
  game.Tap("content/btn_play");
  game.Until([] { return Game::IsM3Screen(); }, "the level");
  game.Gone("quest_hint");
}

// As a tester switches the language in the room: no word of the HUD stays in the language left.
TEST_F(HudJourney, ItsWordsFollowALanguageSwitch) {
  // The texts are collected before the switch, since afterwards a label no longer tells what it
  // said in English.
  std::vector<std::pair<Ref<Label>, std::string>> english;
  for (const Ref<Label>& label : hud->owner().GetComponentsInChildren<Label>())
    english.emplace_back(label, label->text());
  L::SwitchLanguage(EnumLanguage::ru);
  game.Step();
  int translated = 0;
  for (const auto& [label, text] : english) {
    // Text that comes back unchanged has no translation, such as a number, and cannot show whether
    // its label followed.
    if (L::T(text) == text) continue;
    ++translated;
    EXPECT_EQ(label->text(), L::T(text)) << label->owner().name();
  }
  // Keeps the test from passing with nothing compared, had every label been skipped above.
  EXPECT_GT(translated, 1);
}

TEST_F(HudJourney, ATutorialHintEndsWithItsOwnTimeOrATap) {
  const Ref<HintManager> hints = G::windows->GetHintManager();
  hints->ShowHint("First", 1, EnumMessageType::ALICE);
  const auto bubble = game.Get("tutorial_hint")->GetComponent<TutorialGrannyHint>();
  // Takes over the same bubble before the first hint's second is up. With a time of 0 it has no
  // end of its own, so after two seconds the first hint's time must not have ended it.
  hints->ShowHint("Second", 0, EnumMessageType::JOE);
  game.Wait(2);
  EXPECT_FALSE(bubble->is_timeout);
  // A tap ends even a hint without a time.
  game.Tap(Vec2(667, 700));
  EXPECT_TRUE(bubble->is_timeout);

  hints->ShowHint("Third", 1, EnumMessageType::GRANNY);
  game.Wait(1.2f);
  EXPECT_TRUE(bubble->is_timeout);
  hints->HideHint();
  game.Until([&] { return bubble->IsHidden(); });
}

// A message's own duration counts only for the caller that waits for it.
TEST_F(HudJourney, AMessagesDurationCountsOnlyWhenTheHintIsWaitedFor) {
  const Ref<HintManager> hints = G::windows->GetHintManager();
  ConfMessage message;
  message.set_message("Read me");
  message.duration = 5;
  hints->ShowHint(message);
  const auto bubble = game.Get("tutorial_hint")->GetComponent<TutorialGrannyHint>();
  // Longer than the message's five seconds: shown without waiting, the hint must pay no heed to
  // them.
  game.Wait(6);
  EXPECT_FALSE(bubble->is_timeout);

  // Shows the same message again, this time through the routine that ends when the message has
  // been read.
  const RoutineHandle read = G::self->StartRoutine(hints->ShowHintAndWait(message));
  game.Wait(4.5f);
  EXPECT_TRUE(read.is_running());
  game.Wait(2);  // The five seconds count from when the bubble has settled.
  EXPECT_FALSE(read.is_running());

  const RoutineHandle hide = G::self->StartRoutine(hints->HideHintAndWait());
  game.Until([&] { return !hide.is_running(); });
  EXPECT_TRUE(bubble->IsHidden());
}

TEST_F(HudJourney, OneArrowServesEverybodyAndComesBackAfterDyingWithItsTarget) {
  const Ref<TutorialArrowManager> arrows = G::windows->GetArrowManager();
  const auto point_at = [&](const char* name) {
    return arrows->SetArrow(game.Get(name)->GetComponent<RectTransform>(), {-50, 0}, 35);
  };
  point_at("Play");
  // Set on a second target without hiding it first: the one arrow moves and becomes the child of
  // the new target.
  point_at("ButtonHome");
  EXPECT_EQ(game.Get("arrow (copy)")->parent(), game.Get("ButtonHome"));
  // The arrow is destroyed together with the button it hangs on.
  game.Get("ButtonHome")->Destroy();
  game.Step();
  // Hiding an arrow that is already gone must do no harm, and the next call must make a new one.
  arrows->HideArrow();
  const auto handler = point_at("ButtonSettings");
  EXPECT_NEAR(game.Get("arrow (copy)")->euler().z, 35, 0.01f);
  // Giving the handle back is enough to remove the arrow.
  handler.Dispose();
  EXPECT_FALSE(game.Find("arrow (copy)"));
}

TEST_F(HudJourney, MessagesAreFilledWithNames) {
  const Ref<Pet> cat = G::engine->pet_manager->pet();
  cat->SetupName("Luna");
  cat->SetSex(EnumSex::FEMALE);
  const auto prepare = [](std::string text, std::string female_text) {
    ConfMessage message;
    message._message = std::move(text);
    message._alt_message = std::move(female_text);
    message.need_set_player = message.need_set_cat = message.need_set_gender = true;
    return MessageExtensions::PrepareMessage(message);
  };
  // The cat is female, so the second text is chosen, and a name that occurs twice is filled in
  // both times.
  EXPECT_EQ(prepare("%CAT_NAME%: he", "%PLAYER_NAME%, %CAT_NAME%, %CAT_NAME%: she"), "Alex, Luna, Luna: she");
  // A number picks one cat. With no third cat to name, that mark stays as it was written.
  EXPECT_EQ(prepare("%CAT_NAME_1%: he", "%CAT_NAME_1%, %CAT_NAME_3%: she"), "Luna, %CAT_NAME_3%: she");
  // Without a mark to fill, the first text comes back even for a female cat.
  EXPECT_EQ(prepare("he", "she"), "he");
}

}  // namespace
}  // namespace mochi
