// A new game played from its first screen through the whole tutorial, the thirty levels and the end of the story, by
// taps and drags alone.
#include <gmock/gmock.h>

#include <cstdlib>

#include "app/game.h"
#include "config/store/configs.h"
#include "home/hud/hint_manager.h"
#include "home/rooms/room_level.h"
#include "journeys/tutorial_moves.h"
#include "quests/messages/messages.h"
#include "support/journey.h"
#include "support/log_capture.h"

namespace mochi::tutorial_play {
namespace {

// From an empty data folder through the twenty steps, thirty levels and the last task, by taps and drags alone.
TEST(Tutorial, ANewGamePlaysEveryStepAndTheWholeStory) {
  test::Journey journey;
  // The journey's pictures in another language: MOCHI_TUTORIAL_LANG=ru, as the game's --lang does.
  if (const char* language = std::getenv("MOCHI_TUTORIAL_LANG")) journey.options.language = language;
  journey.Play([](Driver& game) {
    const test::LogCapture log;
    Adopt(game);
    EXPECT_EQ(Tutorial().current_step(), Step::SET_NAME);
    for (const Step step : TutorialManager::step_order()) PlayStep(game, step);
    EXPECT_TRUE(Tutorial().is_finished());
    // Each room's story, played through, has lit all of its stars.
    const auto stars = [](const char* room) { return G::game->GetRoom(Configs::ID(room))->level(); };
    EXPECT_EQ(stars("@home/01_home/01_room"), 3);
    PlayToTheEndOfTheStory(game);
    EXPECT_TRUE(G::engine->quest_manager->no_more_quests());
    EXPECT_EQ(stars("@home/02_home/01_room"), 3);
    EXPECT_THAT(log.errors, testing::IsEmpty());
  });
}

// While Granny points at the cat's button, a player finds the cat another way, as a tap on it does, and feeds it the
// tutorial's fish. When the arrow is followed the cat is hungry again and a fish is there to take, and the step goes
// on to its end instead of holding the player in the pet window for good.
TEST(Tutorial, ACatFedBeforeGrannyAsksCanBeFedInTheLesson) {
  test::Journey journey;
  journey.Play([](Driver& game) {
    Adopt(game);
    PlayStep(game, Step::SET_NAME);
    Until(game, [] { return Tutorial().current_step() == Step::FIRST_DAILY; }, "the first daily quest");
    Until(game, "ButtonFindMochi");
    game.Wait(2);
    OpenPetWindow();
    Until(game, [] { return G::windows->IsWindowVisible<PetWindow>(); }, "the pet window");
    game.Wait(2);
    game.Tap("food/button");
    game.Tap("food_item/take");  // The fish, first of the list.
    Feed(game);
    Until(game, [] { return G::windows->IsWindowVisible<PetWindow>(); }, "the pet window again");
    game.Wait(1);
    game.Tap(&G::windows->GetWindow<PetWindow>()->GetBackButton()->owner());
    Until(game, [] { return !G::windows->HasAnyVisible(); }, "the room");

    PlayStep(game, Step::FIRST_DAILY);
    Until(game, [] { return Tutorial().current_step() != Step::FIRST_DAILY; }, "the next step");
  });
}

// Through the first levels, on wide windows and a square one: each arrow points at what Granny asks for, from inside
// the window, her bubble covers neither that nor a control of the window under it, and no tip covers a cell of the
// board.
class TutorialArrows : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TutorialArrows, PointFromInsideTheWindowAtWhatGrannyAsksFor) {
  test::Journey journey;
  std::tie(journey.options.width, journey.options.height) = GetParam();
  if (const char* language = std::getenv("MOCHI_TUTORIAL_LANG")) journey.options.language = language;
  journey.Play([](Driver& game) {
    const LayoutWatch arrows(game);
    Adopt(game);
    for (const Step step : TutorialManager::step_order()) {
      PlayStep(game, step);
      if (step == Step::M3_BOMBS) break;
    }
    EXPECT_THAT(arrows.faults(), testing::IsEmpty());
    // Where Granny's lesson points, one after the other: the notepad's head, the food button, the fish's "x1", the
    // wish to be stroked (the second row), the gift that the wishes bring (the fourth), and the back button.
    using testing::HasSubstr;
    EXPECT_THAT(arrows.targets(),
                testing::IsSupersetOf(
                    {HasSubstr("FIRST_DAILY_L1 notepad: panel.0/band"), HasSubstr("FIRST_DAILY_L1 food: button"),
                     HasSubstr("FIRST_DAILY_L1 food: list.2/food_item (copy).0/take"),
                     HasSubstr("FIRST_DAILY_L1 notepad: panel.0/container.4/viewport.0/list.0/task_active (copy).1"),
                     HasSubstr("FIRST_DAILY_L1 notepad: panel.0/container.4/viewport.0/list.0/reward_panel (copy).3"),
                     HasSubstr("FIRST_DAILY_L1 back: btn")}));
  });
}

// Over the wardrobe, where she asks for a dress to try on, Granny's bubble leaves its tabs and cards free, on wide
// windows, a square one and one of 4:3, in both languages.
class GrannysBubble : public testing::TestWithParam<std::tuple<std::pair<int, int>, const char*>> {};

TEST_P(GrannysBubble, LeavesTheWardrobeFree) {
  const auto [size, language] = GetParam();
  Driver game({.language = language, .width = size.first, .height = size.second, .prepared = true});
  const LayoutWatch watch(game);
  drive::WaitForHome(game);
  game.Tap("ButtonDress");
  Until(game, [] { return G::windows->IsWindowVisible<DressStoreWindow>(); }, "the wardrobe");
  G::windows->GetHintManager()->ShowHint(G::engine->messages->FindByName("tutorial_unlock_dress_2"));
  game.Wait(1);
  EXPECT_THAT(watch.faults(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, GrannysBubble,
                         testing::Combine(testing::Values(std::pair{1334, 750}, std::pair{1280, 800},
                                                          std::pair{1024, 768}, std::pair{900, 900},
                                                          std::pair{2560, 1080}),
                                          testing::Values("en", "ru")));

INSTANTIATE_TEST_SUITE_P(Sizes, TutorialArrows,
                         testing::Values(std::pair{1334, 750}, std::pair{1280, 800}, std::pair{1000, 750},
                                         std::pair{900, 900}, std::pair{2560, 1080}));

}  // namespace
}  // namespace mochi::tutorial_play
