// From the start window to the reward: lives, boosters and coins, by real taps.

#include <gtest/gtest.h>

#include <sstream>

#include "analytics/marketing_manager.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/player_prefs.h"
#include "app/stocks/stock_util.h"
#include "drive/auto_player.h"
#include "drive/commands.h"
#include "drive/prepared_game.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "engine/ui/text/text_layout.h"
#include "home/hud/in_room_hud.h"
#include "home/hud/play_button.h"
#include "m3/core/field/field.h"
#include "m3/core/goals/session_limitation.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/lives/lives.h"
#include "m3/flow/windows/in_level_windows.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "m3/pieces/chips/chip.h"
#include "support/journey.h"
#include "ui/window_layer.h"
#include "ui/windows/shortage_windows.h"

namespace mochi {
namespace {

using drive::AutoPlayer;
using drive::Driver;

// The time the clock takes to give back one life. The test of empty lives skips it once to go from
// 0 to 1, and twice to go from 0 to 2.
constexpr int kSecondsForALife = 1200;

// The level played next is the one after those won: with 0 won the player starts level 1, and
// after that win the start window reads "Level 2".
desktop::Options AfterLevel(uint32_t levels_won) { return {.prepared = true, .levels_won = levels_won}; }

MatchThree& m3() { return *G::engine->m3; }
SessionAssistant& session() { return *SessionAssistant::main; }
uint32_t Amount(const std::string& stock) { return StockUtil::GetAmount("@stock/" + stock); }
uint32_t Boosters(const std::string& name) { return StockUtil::GetAmount("@match_three/boosters/" + name); }

// Counts over the whole board by exact chipType. A slot may hold no chip, so chip() is tested
// before its type is read.
int CountChips(std::string_view type) {
  return std::ranges::count_if(session().field->GetAliveSlots(),
                               [&](const Ref<Slot>& slot) { return slot->chip() && slot->chip()->chipType == type; });
}

// Returns with the start window open and nothing started yet, which is where tests set stocks and
// choose boosters. The reward label serves as the sign that the window is there.
void OpenStartWindow(Driver& game) {
  drive::WaitForHome(game);
  game.Tap(InRoomHUD::GetHUD()->GetPlayButton()->object());
  game.Until("reward/money");
}

// From the level that the flea contest begins at, its announcement comes first, and leads to the same window.
void OpenStartWindowThroughTheFleaContest(Driver& game) {
  drive::WaitForHome(game);
  game.Tap("FleaContestStartWindow/panel/content/btn_play");
  game.Until("reward/money");
}

// Needs the start window open. When it returns, the board is ready for a first move and the start
// has already taken a life: a full 5 reads 4 from here on.
void PressPlay(Driver& game) {
  game.Tap("content/btn_play");
  game.Until("GoalWindow");
  AutoPlayer(game).WaitForFirstMove();
}

void StartLevel(Driver& game) {
  OpenStartWindow(game);
  PressPlay(game);
}

// Loses the level by play rather than by setting a result. It returns with NoMovesLeftWindow open,
// for the caller to answer. A failed ASSERT leaves this helper but not the test that called it.
void SpendAllMoves(Driver& game) {
  AutoPlayer player(game);
  player.WaitForTurn();
  // Leaves exactly one move whatever the count was: with 5 left it adds -4.
  session().limitation->AddMoves(1 - session().limitation->LeftMoves());
  ASSERT_EQ(player.Play(), AutoPlayer::Outcome::Lost);
  game.Until("NoMovesLeftWindow");
}

// The groups go by the player's id.
void PutInLivesGroup(uint32_t group) {
  // Builds a table with one feature split in two and hands the group number over as the player's
  // id, 0 or 1. It replaces the engine's manager, so the Driver must exist first, and it has to
  // run before Play is tapped without lives.
  ConfFeaturesForTestTable table;
  auto& feature = table.features.emplace_back();
  feature.type = EnumFeaturesForTest::BUY_LIVES;
  feature.number_of_groups = 2;
  G::engine->marketing_manager = New<MarketingManager>(group, table);
}

TEST(LevelFlow, AWinPaysOnceGivesTheLifeBackAndIsKept) {
  test::Journey journey(AfterLevel(0));
  // Reads the stocks anew at each call. One string holds all three, so they are compared together
  // and can be carried to the next start.
  const auto purse = [] { return Format("{0} {1} {2}", Amount("money"), Amount("paws"), Amount("lives")); };
  journey.Play([&](Driver& game) {
    OpenStartWindow(game);
    // Taken before Play, as the sums at the end are counted from here.
    const uint32_t coins = Amount("money"), paws = Amount("paws");
    const int promised = std::stoi(game.Text("reward/money"));
    PressPlay(game);
    EXPECT_EQ(Amount("lives"), 4u);

    ASSERT_EQ(AutoPlayer(game).PlayToEnd(), AutoPlayer::Outcome::Won);
    const int won = std::stoi(game.Text("VictoryWindow/view/reward"));
    EXPECT_GT(won, promised);
    drive::WaitForHome(game);
    // Two more seconds at home give a late or second payment the time to show in the sum below.
    game.Wait(2);
    // The lives go from 4 during the level back to 5, since a win returns the one that the start
    // took.
    EXPECT_EQ(purse(), Format("{0} {1} 5", coins + won, paws + 1));
    journey.Remember("purse", purse());
  });
  // A second start on the same data: the purse must come back from the save, and opening the start
  // window must not change it.
  journey.Play([&](Driver& game) {
    OpenStartWindow(game);
    EXPECT_EQ(purse(), journey.Recall("purse"));
    EXPECT_EQ(game.Text("StartGameWindow/panel/band"), "Level 2");
  });
}

// A tester's script goes on with the driver's autoplay as soon as Play is tapped, while the board is still being built.
TEST(LevelFlow, AutoplayRightAfterPlayWaitsForTheBoardAndItsWindows) {
  Driver game(AfterLevel(9));
  OpenStartWindow(game);
  // Play is tapped directly because PressPlay would wait for the first move, and the script has to
  // begin before that.
  game.Tap("content/btn_play");
  std::istringstream commands("autoplay 1\n");
  drive::RunCommands(game, commands);
  AutoPlayer(game).WaitForTurn();
  // The script asked for one move, so exactly one swap must have been made, neither lost during
  // the building nor repeated.
  EXPECT_EQ(session().swapEvent, 1);
  EXPECT_FALSE(G::windows->HasAnyVisible()) << "the time warning and the tip were tapped away";
}

TEST(LevelFlow, MoreMovesCostMoreEachTimeAndALossCanBeReplayed) {
  Driver game(AfterLevel(8));
  StartLevel(game);
  // Enough for the first offer and too little for the second: five moves cost 200, which leaves
  // 50, and the next offer asks 400.
  StockUtil::SetStock("@stock/money", 250);
  SpendAllMoves(game);
  game.Tap("btn_continue");
  game.Gone("NoMovesLeftWindow");
  EXPECT_EQ(session().limitation->LeftMoves(), 5);
  EXPECT_EQ(Amount("money"), 50u);

  SpendAllMoves(game);
  EXPECT_EQ(game.Text("btn_continue"), "400");
  game.Tap("btn_continue");
  // With 50 coins against a price of 400 the purchase leads to NoGoldWindow. Closing it must leave
  // both the coins and the spent moves as they were.
  game.Tap("NoGoldWindow/panel/btn_close");
  EXPECT_EQ(Amount("money"), 50u);
  EXPECT_EQ(session().limitation->LeftMoves(), 0);

  game.Tap("btn_give_up");
  game.Tap("btn_replay");
  PressPlay(game);
  EXPECT_EQ(m3().CurrentMainLevel(), 8u);
  // The first start took one life and the loss did not return it; the replay took another, so 5
  // became 3.
  EXPECT_EQ(Amount("lives"), 3u);
  EXPECT_TRUE(AutoPlayer(game).WaitForTurn());
}

TEST(LevelFlow, WithNoLifeTheyAreOfferedAndReturnWithTheClock) {
  test::Journey journey(AfterLevel(9));
  journey.Play([](Driver& game) {
    OpenStartWindow(game);
    // The stocks are set with the window already open, so it is the tap on Play that has to notice
    // that no life is left.
    StockUtil::SetStock("@stock/lives", 0);
    StockUtil::SetStock("@match_three/boosters/bombs", 1);
    game.Tap("boosters/bombs");
    game.Tap("content/btn_play");
    game.Tap("BuyLivesWindow/panel/btn_close");
    game.Wait(2);
    ASSERT_TRUE(Game::IsHome());

    game.Skip(kSecondsForALife);
    // The skipped time is counted once the game runs again, hence a few frames before the lives
    // are read.
    game.Step(2);
    EXPECT_EQ(Amount("lives"), 1u);
    StartLevel(game);
    EXPECT_EQ(Boosters("bombs"), 1u) << "The choice for a start that did not happen is forgotten";
    // StartLevel used the only life, so the count is 0 here. Two lives' worth of time passes after
    // the pause, and the next start must find 2: the unfinished level gives nothing back.
    game.Pause();
    game.Skip(2 * kSecondsForALife);
  });
  journey.Play([](Driver& game) {
    drive::WaitForHome(game);
    EXPECT_EQ(Amount("lives"), 2u);
  });
}

TEST(LevelFlow, ALifeBoughtForDiamondsStartsTheLevel) {
  Driver game(AfterLevel(9));
  OpenStartWindow(game);
  PutInLivesGroup(0);
  StockUtil::SetStock("@stock/lives", 0);
  StockUtil::SetStock("@stock/diamond", 6);
  game.Tap("content/btn_play");
  // Six diamonds do not fill the lives: the tap leads to the supermarket, and closing that leaves
  // the count at 0 with the offer still open.
  game.Tap("btn_max_lives");
  game.Tap("SupermarketWindow/panel/btn_close");
  EXPECT_EQ(Amount("lives"), 0u);

  // One life costs 5 of the 6 diamonds. The level then starts by itself, without a second tap on
  // Play, so the life is read before waiting for the goal window.
  game.Tap("btn_one_live");
  EXPECT_EQ(Amount("lives"), 1u);
  EXPECT_EQ(Amount("diamond"), 1u);
  game.Until("GoalWindow");
}

TEST(LevelFlow, TheOtherGroupRefillsInTheStore) {
  Driver game(AfterLevel(9));
  OpenStartWindow(game);
  PutInLivesGroup(1);
  StockUtil::SetStock("@stock/lives", 0);
  const uint32_t diamonds = Amount("diamond");
  game.Tap("content/btn_play");
  game.Tap("btn_max_lives");
  // This group's refill is confirmed in the store, so the lives become 5 while the diamonds stay
  // untouched.
  game.Tap("btn_succeed");
  game.Until("GoalWindow");
  EXPECT_EQ(Amount("lives"), 5u);
  EXPECT_EQ(Amount("diamond"), diamonds);
}

TEST(LevelFlow, StartBoostersWorkAndCostOneEach) {
  Driver game(AfterLevel(16));
  OpenStartWindowThroughTheFleaContest(game);
  StockUtil::SetStock("@match_three/boosters/bombs", 0);
  StockUtil::SetStock("@match_three/boosters/charge", 2);
  StockUtil::SetStock("@stock/money", 250);
  game.Tap("boosters/bombs");
  // With no bombs in stock the tap offers to buy. The purchase takes all 250 coins, and the start
  // uses up what was bought, so both stocks end at 0.
  game.Tap("btn_buy");
  game.Tap("boosters/charge");
  // The second tap takes the choice back, so the start must not use a ladybird.
  for (int i = 0; i < 2; ++i) game.Tap("boosters/ladybird");
  const uint32_t ladybirds = Boosters("ladybird");
  PressPlay(game);
  game.Wait(2);

  // The two boosters bring four chips together: two Bomb1, one Bomb2 and one UltraColorBomb. The
  // counts cover the whole board, so they also rely on the level placing none of these itself.
  EXPECT_EQ(CountChips("Bomb1"), 2);
  EXPECT_EQ(CountChips("Bomb2"), 1);
  EXPECT_EQ(CountChips("UltraColorBomb"), 1);
  EXPECT_EQ(Amount("money"), 0u);
  EXPECT_EQ(Boosters("bombs"), 0u);
  EXPECT_EQ(Boosters("charge"), 1u);
  EXPECT_EQ(Boosters("ladybird"), ladybirds);
}

TEST(LevelFlow, ALadybirdComesForEachTenthOfTheMoves) {
  Driver game(AfterLevel(16));
  OpenStartWindowThroughTheFleaContest(game);
  game.Tap("boosters/ladybird");
  PressPlay(game);
  AutoPlayer(game).WaitForTurn();

  const int limit = session().limitation->Limit();
  const int settled = session().last_movement_id;
  // Takes just over a quarter of the moves, which passes two tenths but not the third. With a
  // limit of 30, 30 / 4 + 1 is 8, between 6 and 9. A limit of 20 would lose 6 and reach the third
  // tenth.
  session().limitation->AddMoves(-(limit / 4 + 1));
  // A ladybird stays in the busy list for many frames, so they are told apart by chip_uid and each
  // counts once.
  std::set<int> seen;
  for (int frame = 0; frame < 600; ++frame) {
    game.Step();
    for (const Link<Chip>& chip : Chip::busyList()) {
      if (chip->chipType == "Ladybird") seen.insert(chip->chip_uid);
    }
  }
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_GT(session().last_movement_id, settled);
}

// The room behind the window is dimmed as anywhere else, although the level's time stands still.
TEST(LevelFlow, EveryWayOutOfTheSettingsReleasesThePause) {
  Driver game(AfterLevel(9));
  StartLevel(game);
  // Opens the settings, waits until both the board's gravity and the time are stopped, closes by
  // the given way and checks that both run again. A pause left behind fails at the exit that left
  // it.
  const auto pause_and = [&](const std::function<void()>& close) {
    game.Tap("SideBar/Settings");
    game.Until([] { return SlotGravity::pause == 1 && Time::scale() == 0; }, "the pause");
    game.Until([&] { return game.Get("window_container/bg")->GetComponent<Image>()->color.a > 0.6f; }, "the dim");
    close();
    game.Gone("SettingsWindow");
    EXPECT_EQ(SlotGravity::pause, 0);
    EXPECT_EQ(Time::scale(), 1);
  };
  const auto toggle_and_tap = [&](const char* button) {
    game.Tap("power/switch");
    game.Tap(button);
  };
  // Closing drops the switched setting, while Continue in the next step keeps it. The third way is
  // a tap near the screen's corner, outside the window's controls.
  pause_and([&] { toggle_and_tap("panel/Close"); });
  EXPECT_FALSE(G::engine->performance_manager->performance_mode());
  pause_and([&] { toggle_and_tap("Continue"); });
  EXPECT_TRUE(G::engine->performance_manager->performance_mode());
  pause_and([&] { game.Tap(Vec2(20, 20)); });

  AutoPlayer player(game);
  // After three pauses the board must still accept a move and come to rest.
  player.MakeBestMove();
  player.WaitForTurn();
  EXPECT_EQ(session().swapEvent, 1);

  // Quitting must release the pause as well, or home would stand still. The life taken at the
  // start is not returned.
  pause_and([&] { game.Tap("Quit"); });
  drive::WaitForHome(game);
  EXPECT_EQ(Amount("lives"), 4u);
}

// In Russian, the longest, the level that opens a locked booster stands within its round button and above its lock,
// both in the window before the level and on the board.
TEST(LevelFlow, TheLevelThatOpensABoosterStaysOnItsDiscAndClearOfItsLock) {
  Driver game({.language = "ru", .prepared = true, .levels_won = 5});
  // Treats the button as a circle and the text as a box around its centre. A circle is convex, so
  // if the four corners lie within it, the whole text does.
  const auto expect_clear = [&](const char* where) {
    int seen = 0;
    for (const Ref<Label>& label : game.Get(where)->GetComponentsInChildren<Label>()) {
      if (label->owner().name() != "opens_at") continue;
      ++seen;
      const std::string what = Format("{0}, {1}", where, label->text());
      const Rect disc = RectTransform::Of(label->GetComponentInParent<Button>()->owner()).screen_rect();
      const Rect lock = RectTransform::Of(*label->owner().parent()->Find("lock")).screen_rect();
      const RectTransform& box = RectTransform::Of(label->owner());
      // The text is centred, and its capitals fill about seven tenths of its size.
      const float scale = box.screen_rect().width() / box.rect().width();
      // Layout units become screen pixels by the scale of the label's box. At a scale of 1.5, a
      // text 40 wide of size 20 gives half extents of 30 and 10.5.
      const Vec2 half = Vec2(label->layout().size.x, label->layout().font_size * 0.7f) * scale / 2.0f;
      const Vec2 center = box.screen_rect().center();
      for (const Vec2& corner :
           {center - half, center + half, center + Vec2(half.x, -half.y), center - Vec2(half.x, -half.y)})
        EXPECT_LE(glm::distance(corner, disc.center()), disc.width() / 2) << what;
      EXPECT_TRUE(center.y - half.y >= lock.max.y || center.y + half.y <= lock.min.y) << what;
    }
    // Without this the check would pass on a window that shows no locked booster at all.
    EXPECT_GT(seen, 1) << where;
  };
  drive::WaitForHome(game);
  game.Tap(InRoomHUD::GetHUD()->GetPlayButton()->object());
  game.Until("reward/money");
  game.Wait(1);
  expect_clear("StartGameWindow");
  PressPlay(game);
  expect_clear("Boosters");
}

// The tip of a timed level points at its clock, and the arrow goes with the tip.
TEST(LevelFlow, ATipsArrowPointsAtTheClockUntilTheTipCloses) {
  Driver game(AfterLevel(9));
  OpenStartWindow(game);
  game.Tap("content/btn_play");
  // Accepts a window only when it is topmost and has stopped moving, so that the next tap does not
  // fall into its opening. The predicate is captured by copy, as the returned function outlives
  // the parameter.
  const auto settled = [](auto is_it) {
    return [is_it] {
      const Ref<Window> window = G::windows->GetTopmostWindow();
      return is_it(window) && window->IsWindowStay();
    };
  };
  // A point by the left edge at mid-height, beside the windows, where a tap dismisses the one on
  // top.
  const Vec2 background(8, Screen::height() / 2);
  game.Until(settled([](const Ref<Window>& window) { return window.Is<TimeAttentionWindow>(); }), "the time warning");
  EXPECT_FALSE(game.Find("arrow (copy)"));
  game.Tap(background);
  game.Until(settled([](const Ref<Window>& window) { return window.Is<TipWindow>(); }), "the tip");
  EXPECT_EQ(game.Get("arrow (copy)")->parent()->name(), "LimitationPanel");

  game.Tap(background);
  game.Gone("TipWindow");
  EXPECT_FALSE(game.Find("arrow (copy)"));
}

TEST(LevelFlow, AfterTheLastLevelPlayStartsNothing) {
  Driver game(AfterLevel(30));
  drive::WaitForHome(game);
  // NoGoldWindow has a Play button of its own, so this reaches the start window by a way other
  // than the home's button.
  G::windows->ShowWindow<NoGoldWindow>();
  game.Tap("content/btn_play");
  game.Gone("NoGoldWindow");
  EXPECT_EQ(game.Text("reward/money"), "0");
  game.Tap("content/btn_play");
  game.Tap("GameoverWindow/panel/content/btn_ok");
  game.Wait(2);
  EXPECT_TRUE(Game::IsHome());
  // All of them: no flea contest runs past the last level to hold one back.
  EXPECT_EQ(m3().lives->GetMaxLives(), 5u);
  EXPECT_EQ(Amount("lives"), 5u);
}

// The goal card, the board and the boosters keep apart when the window is narrowed, stood upright and widened again, in
// mid-level; the room behind the board covers the window at every shape.
TEST(LevelFlowJourney, ResizingTheWindowInMidLevelKeepsThePanelsApart) {
  Driver game(AfterLevel(15));
  StartLevel(game);
  const auto bounds = [&](std::string_view name) {
    return game.Get(name)->GetComponent<RectTransform>()->screen_rect();
  };
  const Ref<Image> backdrop = game.Get("Backdrop/Room")->GetComponent<Image>();
  // The first shape comes again at the end, so the layout is also checked on the way back from
  // upright.
  for (const auto [width, height] : {std::pair(1000, 750), {1334, 750}, {750, 1334}, {1000, 750}}) {
    Screen::Resize(width, height);
    game.Wait(1);
    if (const char* folder = std::getenv("MOCHI_WINDOW_SHOTS")) {
      game.Shot(std::filesystem::path(folder) / Format("level_{0}x{1}.png", width, height));
    }
    // The board's columns, by the middles of its outer cells.
    float left = width, right = 0;
    // The search starts from the opposite edges, so the first cell already sets both bounds.
    for (const Ref<Slot>& slot : session().field->GetAliveSlots()) {
      left = std::min(left, game.PlaceOf(slot->object()).x);
      right = std::max(right, game.PlaceOf(slot->object()).x);
    }
    const Rect card = bounds("TopBar/TargetPanel"), boosters = bounds("SideBar/Boosters");
    EXPECT_LT(card.max.x, left) << width;
    EXPECT_GT(boosters.min.x, right) << width;
    EXPECT_GE(card.min.x, 0) << width;
    EXPECT_LE(boosters.max.x, width) << width;

    // The picture keeps its proportions within its rectangle.
    const Rect room = bounds("Backdrop/Room");
    const Vec2 picture = backdrop->native_size();
    // The smaller ratio decides the size drawn. A picture of 800x600 in a rectangle of 1600x900 is
    // drawn at 1200x900, so the rectangle can cover a window 1334 wide while the picture does not;
    // the checks below therefore use the drawn size.
    const Vec2 drawn = picture * std::min(room.size().x / picture.x, room.size().y / picture.y);
    constexpr float kPixel = 0.5f;
    EXPECT_LE(room.center().x - drawn.x / 2, kPixel) << width;
    EXPECT_GE(room.center().x + drawn.x / 2, width - kPixel) << width;
    EXPECT_LE(room.center().y - drawn.y / 2, kPixel) << width;
    EXPECT_GE(room.center().y + drawn.y / 2, height - kPixel) << width;
  }
}

}  // namespace
}  // namespace mochi
