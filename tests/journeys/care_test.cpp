// Feeding and stroking the cat in its windows, and the daily quest that counts them.
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "app/stocks/stock_util.h"
#include "core/scene/hierarchy.h"
#include "drive/prepared_game.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "home/screen/current_pet.h"
#include "journeys/care_moves.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/lives/lives.h"
#include "pet/care/feed_game.h"
#include "pet/care/hint_hand.h"
#include "pet/care/love_game.h"
#include "pet/care/pet_window.h"
#include "pet/model/pet.h"
#include "pet/model/satiety.h"
#include "pet/view/pet_view.h"
#include "quests/daily/daily_quest.h"
#include "quests/daily/daily_quest_manager.h"
#include "support/journey.h"
#include "support/log_capture.h"
#include "ui/window_layer.h"
#include "ui/windows/splash_notices.h"

namespace mochi {
namespace {

using drive::Driver;

// Asked anew where it is used, because the manager puts another quest in place when the day runs
// out; a Ref kept by a test would go on showing the old one.
Ref<DailyQuest> Quest() { return G::engine->daily_quest_manager->quest(); }
uint32_t Fish() { return StockUtil::GetAmount("@food/fish"); }

// Starts from the home screen, where the button is. A test may take the places of the cat's bones
// on the screen right after this, and those hold once the camera stands still.
void OpenPetWindow(Driver& game) {
  game.Tap("ButtonFindMochi");
  game.Until([] { return G::windows->IsWindowVisible<PetWindow>(); }, "the pet window");
  game.Wait(1.5f);  // The camera comes close.
}

void StrokeUntilFull(Driver& game) {
  const Ref<LoveGame> love = G::windows->GetWindow<PetWindow>()->GetLoveGame();
  bool purred = false;
  // Purring may stop again before the stroking ends, so it is gathered over the frames and not
  // read at the end. The stroking gives up after 40 rounds; whether the cat had its fill is for
  // the caller to check.
  test::StrokeUntilFull(game, [&] { purred = purred || love->purring(); });
  EXPECT_TRUE(purred);
}

// Of the interface's objects, shown or not.
int CountAlive(std::string_view name) {
  int count = 0;
  for (const Ref<SceneObject>& root : Scene::roots()) {
    for (const Ref<RectTransform>& rect : root->GetComponentsInChildren<RectTransform>(Inactive::Include)) {
      // Adds 1 for a match of the whole name. An object already marked for destruction may still
      // hang in the scene and does not count.
      count += rect->owner().name() == name && !rect->owner().is_doomed();
    }
  }
  return count;
}

uint32_t InfiniteLives() { return G::engine->m3->lives->GetInfiniteLifeDuration(); }

TEST(CareJourney, TheCatEatsWhatIsDraggedToItAndPurrsWhenStroked) {
  Driver game({.prepared = true});
  drive::WaitForHome(game);
  CurrentPet()->satiety->ResetSatiety();
  StockUtil::SetStock("@stock/money", 100);
  // Taken before the purchase: one fish bought and one eaten bring the count back to this.
  const uint32_t fish = Fish();
  OpenPetWindow(game);

  game.Tap("food/button");
  game.Tap("food_item (copy)/buy");
  game.Until([] { return G::windows->IsWindowVisible<FeedWindow>(); }, "the feed window");
  EXPECT_FALSE(G::windows->GetWindow<PetWindow>()) << "taking a food closes the pet window";
  EXPECT_EQ(StockUtil::GetAmount("@stock/money"), 60u);
  game.Wait(1.5f);
  const Ref<FeedGame> feeding = G::windows->GetWindow<FeedWindow>()->feed_game();
  EXPECT_LT(Distance(game.PlaceOf(feeding->mouth()->object()), test::ScreenPlaceOfBone("Jaw_M")), 20.0f)
      << "the food goes to the cat's mouth";
  // Goes on until the row is empty, so a portion that missed the mouth and came back is dragged
  // again.
  test::FeedEveryPortion(game, feeding);
  game.Until([] { return G::windows->IsWindowVisible<PetWindow>(); }, "the pet window again");
  EXPECT_EQ(CurrentPet()->satiety->satiety_value(), 5u);
  EXPECT_EQ(Fish(), fish) << "the fish bought was eaten";
  EXPECT_TRUE(Quest()->IsTaskComplete(EnumEventType::CAT_FEED));

  game.Wait(1.5f);
  StrokeUntilFull(game);
  EXPECT_TRUE(CurrentPet()->IsLoveGameComplete());
  EXPECT_TRUE(Quest()->IsTaskComplete(EnumEventType::CAT_CARESS));
  game.Step(2);
  EXPECT_TRUE(game.Get("love/ring/time")->active_self()) << "the wait is shown";
}

// Above the row of portions a bar counts those eaten, in the player's language, from none to all four; the fish the
// player holds is the one taken.
class FeedingProgress : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(FeedingProgress, CountsThePortionsAsTheCatEatsThem) {
  const auto [language, count_format] = GetParam();
  Driver game({.language = language, .prepared = true});
  drive::WaitForHome(game);
  CurrentPet()->satiety->ResetSatiety();
  StockUtil::SetStock("@food/fish", 1);
  OpenPetWindow(game);
  game.Tap("food/button");
  game.Tap("food_item (copy)/take");
  game.Until([] { return G::windows->IsWindowVisible<FeedWindow>(); }, "the feed window");
  game.Wait(1.5f);
  const Ref<FeedGame> feeding = G::windows->GetWindow<FeedWindow>()->feed_game();
  const auto shown = [&] { return game.Text("FeedWindow/progress/tf"); };
  ASSERT_TRUE(game.Get("FeedWindow/progress")->active_in_scene());
  EXPECT_EQ(shown(), Format(count_format, 0, 4));
  const Rect bar = game.Get("FeedWindow/progress")->GetComponent<RectTransform>()->screen_rect();
  EXPECT_FALSE(bar.Overlaps(feeding->list()->screen_rect())) << "the bar stands clear of the row";
  // The part of the bar that lies on the screen equals the bar only if none of it sticks out.
  EXPECT_EQ(bar.Intersection(Rect{Vec2(0), Screen::size()}), bar) << "inside the window";
  // A portion that misses the mouth comes back to the row: what is shown follows what is eaten, one by one.
  std::vector<std::string> seen{shown()};
  // Twenty tries for four portions: drags that keep missing end in a failed check below and not in
  // an endless loop.
  for (int tries = 0; tries < 20 && feeding->eaten_food() < 4; ++tries) {
    game.Drag(game.PlaceOf(feeding->list()->owner().children().front()), game.PlaceOf(feeding->mouth()->object()),
              0.4f);
    game.Wait(0.5f);
    // The count is tested first: once the fourth portion is eaten the feed window gives way to the
    // pet window, and its text is no longer read. The last text seen is therefore that of 3 out of
    // 4.
    if (feeding->eaten_food() < 4 && shown() != seen.back()) seen.push_back(shown());
  }
  EXPECT_THAT(seen, testing::ElementsAre(Format(count_format, 0, 4), Format(count_format, 1, 4),
                                         Format(count_format, 2, 4), Format(count_format, 3, 4)));
  EXPECT_EQ(feeding->eaten_food(), 4);
  game.Until([] { return G::windows->IsWindowVisible<PetWindow>(); }, "the pet window again");
}

// Test names take letters, digits and underscores, so a case is named by its language and not by
// its format.
INSTANTIATE_TEST_SUITE_P(Languages, FeedingProgress,
                         testing::Values(std::pair{"en", "{0} of {1} eaten"}, std::pair{"ru", "Съедено: {0} из {1}"}),
                         [](const auto& info) { return std::string(info.param.first); });

// Closing in the middle of things leaves no food, hand or hearts on the HUD, and is no error.
TEST(CareJourney, ClosingTheWindowsMidwayLeavesNothingBehind) {
  Driver game({.prepared = true});
  drive::WaitForHome(game);
  // Made after the home has come up, so errors from the start of the game do not count.
  test::LogCapture log;
  CurrentPet()->satiety->ResetSatiety();
  StockUtil::SetStock("@food/fish", 2);
  OpenPetWindow(game);
  const Vec2 brow = test::ScreenPlaceOfBone("Face_M");
  game.Press(brow);
  game.Move(brow + Vec2(60, 0));
  game.Step(2);
  game.Release();
  game.Tap("back/btn");
  game.Gone("PetWindow");
  EXPECT_EQ(CountAlive("love_emitter (copy)"), 0);

  OpenPetWindow(game);
  game.Tap("food/button");
  game.Tap("food_item (copy)/take");
  game.Until([] { return G::windows->IsWindowVisible<FeedWindow>(); }, "the feed window");
  game.Wait(4);  // Long enough for the hand to show.
  // Shows that the hand was there, without which the 0 at the end would prove nothing.
  EXPECT_GE(CountAlive("hand_hint (copy)"), 1);
  const Ref<FeedGame> feeding = G::windows->GetWindow<FeedWindow>()->feed_game();
  // Kept from before the drags, which take portions out of the row, so that an index goes on
  // meaning the same portion.
  const auto portions = feeding->list()->owner().children();
  ASSERT_EQ(portions.size(), 4u);
  // One is being eaten, one is on its way back, and one is held.
  game.Drag(game.PlaceOf(portions[0]), game.PlaceOf(feeding->mouth()->object()), 0.3f);
  game.Drag(game.PlaceOf(portions[1]), game.PlaceOf(portions[1]) + Vec2(0, -200), 0.2f);
  // Pressed and moved but not let go until the window is closed: the release then comes when what
  // was held has no window any more.
  game.Press(game.PlaceOf(portions[2]));
  game.Move(game.PlaceOf(portions[2]) + Vec2(30, -150));
  game.Step(3);
  G::windows->CloseWindow<FeedWindow>();
  game.Release();
  game.Wait(1);
  EXPECT_EQ(CountAlive("food_portion (copy)"), 0);
  EXPECT_EQ(CountAlive("placeholder"), 0);
  EXPECT_EQ(CountAlive("food_row (copy)"), 0);
  EXPECT_EQ(CountAlive("hand_hint (copy)"), 0);
  EXPECT_EQ(Fish(), 2u) << "nothing was applied";
  EXPECT_THAT(log.errors, testing::IsEmpty());
}

// The first stage pays its thirty minutes of lives once: not again after a restart, nor after the day is over.
TEST(CareJourney, ADailyStagePaysOnceAndTheNextDayBringsANewQuest) {
  // One Play is one run of the game, and what it saved is what the next one starts from.
  test::Journey journey({.prepared = true});
  journey.Play([&](Driver& game) {
    drive::WaitForHome(game);
    EXPECT_EQ(Quest()->id, 1000u);
    // One of each event completes the first stage. That alone pays nothing: the lives stay at 0
    // until the pet window opens.
    for (const EnumEventType event : {EnumEventType::CAT_FEED, EnumEventType::CAT_CARESS, EnumEventType::M3_WIN}) {
      G::engine->event_manager->FireEvent(event);
    }
    EXPECT_EQ(Quest()->stages[0]->status(), EnumDailyQuestStageStatus::REWARD_PENDING);
    EXPECT_EQ(InfiniteLives(), 0u);
    OpenPetWindow(game);
    // The grant is 1800 seconds, and a few have gone by since; 1700 leaves room for them.
    EXPECT_GT(InfiniteLives(), 1700u);
    game.Until("QuestRewardWindow");
    game.Tap("QuestRewardWindow");
    game.Gone("QuestRewardWindow");
    EXPECT_TRUE(G::windows->IsWindowVisible<PetWindow>());
    EXPECT_EQ(Quest()->stages[1]->status(), EnumDailyQuestStageStatus::ACTIVE);
    game.Wait(2);
  });
  journey.Play([&](Driver& game) {
    drive::WaitForHome(game);
    EXPECT_EQ(Quest()->id, 1000u);
    EXPECT_EQ(Quest()->stages[0]->status(), EnumDailyQuestStageStatus::COMPLETED);
    OpenPetWindow(game);
    // A second payment on top of what is left of the first would go past 1800.
    EXPECT_LE(InfiniteLives(), 1800u);
    EXPECT_FALSE(G::windows->GetWindow<QuestRewardWindow>());
    game.Tap("back/btn");
    game.Gone("PetWindow");
    // A grant with no pet window open makes none, which would stand in the way of other windows.
    for (const EnumEventType event : {EnumEventType::M3_WIN, EnumEventType::BOMB_1_CREATE}) {
      // Two of each event complete the second stage. The grant is then asked for directly, since
      // the pet window, whose opening brought the first one, is closed.
      for (int i = 0; i < 2; ++i) G::engine->event_manager->FireEvent(event);
    }
    Quest()->GrantRewardsIfNeeded();
    game.Until("QuestRewardWindow");
    game.Tap("QuestRewardWindow");
    game.Gone("QuestRewardWindow");
    game.Step(2);
    EXPECT_FALSE(G::windows->GetWindow<PetWindow>());
    // Past the end of the quest and of the lives granted too, so the 0 below also shows that the
    // change of quest pays nothing.
    game.Skip(43200 + 60);
    game.Step(2);
    EXPECT_EQ(Quest()->id, 2000u) << "the first quest ran out before it was done";
    EXPECT_EQ(Quest()->stages[0]->status(), EnumDailyQuestStageStatus::ACTIVE);
    EXPECT_EQ(InfiniteLives(), 0u);
    // The next run has to find the new quest in the save; the two frames give it time to be
    // written.
    GameState::MarkNeedSave();
    game.Step(2);
  });
  journey.Play([&](Driver& game) {
    drive::WaitForHome(game);
    EXPECT_EQ(Quest()->id, 2000u);
    EXPECT_EQ(InfiniteLives(), 0u);
  });
}

}  // namespace
}  // namespace mochi
