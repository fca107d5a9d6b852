// The story from the first screen: the introduction, the tutorial's first steps, a won level and the paw spent on a
// task. What a kill while a task's windows are up leaves is played in kill_test.cpp.
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "app/stocks/stock_util.h"
#include "data/saved/data_game.h"
#include "drive/auto_player.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "engine/input/input.h"
#include "home/hud/in_room_hud.h"
#include "home/hud/play_button.h"
#include "journeys/tutorial_moves.h"
#include "m3/flow/results/result_commands.h"
#include "pet/model/pet_manager.h"
#include "quests/quest_line/quest_manager.h"
#include "quests/tutorial/tutorial_manager.h"
#include "support/journey.h"
#include "ui/windows/story_windows.h"

namespace mochi {
namespace {

using drive::Driver;
using tutorial_play::PlayStep;
using tutorial_play::ReadThrough;
using tutorial_play::Until;

QuestManager& Quests() { return *G::engine->quest_manager; }
uint32_t Amount(const std::string& stock) { return StockUtil::GetAmount("@stock/" + stock); }

// Replaces the suggested name by typing.
void NameTheCat(Driver& game, std::string_view name) {
  const Ref<Window> window = game.Until("NameWindow")->GetComponent<Window>();
  game.Until([&] { return window->IsWindowStay(); }, "the name window");
  for (int i = 0; i < 12; ++i) game.Key(Key::Backspace);
  game.Type(name);
  game.Tap("btn_accept");
}

TEST(Story, ANewPlayerAdoptsAKittenWinsALevelAndNamesTheCatWithThePaw) {
  test::Journey journey;
  journey.Play([](Driver& game) {
    for (const char* window :
         {"CityWindow", "NewspapersWindow", "StartGrannyWindow", "InRoomGrannyWindow", "MochisShelterWindow"}) {
      ReadThrough(game, window);
    }
    game.Until("SELECT_PET");
    game.Until([] { return !G::engine->screen_manager->have_switch_screen(); }, "the shelter");
    game.Tap("btn_prev");
    game.Tap("btn_save");
    ReadThrough(game, "StartGrannyWindow");
    game.Tap("Home1/room1");
    drive::WaitForHome(game);
    EXPECT_EQ(Quests().current_task()->id, 100u);
    // The tutorial asks the player's own name first, as it stands, and then shows how the cat is cared for.
    PlayStep(game, EnumTutorialStep::SET_NAME);
    PlayStep(game, EnumTutorialStep::FIRST_DAILY);
    drive::WaitForHome(game);

    Until(game, [] { return InRoomHUD::GetHUD()->GetPlayButton()->owner().active_in_scene(); }, "the play button");
    game.Tap(InRoomHUD::GetHUD()->GetPlayButton()->object());
    game.Tap(game.Until("content/btn_play"));
    game.Until("GoalWindow");
    drive::AutoPlayer player(game);
    player.WaitForFirstMove();
    ASSERT_EQ(player.PlayToEnd(), drive::AutoPlayer::Outcome::Won);
    game.Tap(game.Until("VictoryWindow"));

    // The tutorial's step takes the player to the task's name window, over Granny's words.
    Until(game, [&] { return bool(game.Find("NameWindow")); }, "the cat's name window");
    EXPECT_EQ(Amount("paws"), 1u);
    NameTheCat(game, "Pumpkin");
    Until(game, [] { return Quests().current_task()->id == 200; }, "the next task");
    EXPECT_EQ(G::engine->pet_manager->pet()->name(), "Pumpkin");
    EXPECT_EQ(Amount("paws"), 0u);
    // The tutorial's step holds the saving until it ends, after Granny's words and the name's reward.
    Until(game, [&] { return bool(game.Find("QuestRewardWindow")); }, "the reward for the name");
    ReadThrough(game, "QuestRewardWindow");
    Until(
        game, [] { return G::engine->tutorial_manager->current_step() != EnumTutorialStep::SET_CAT_NAME; },
        "the next step of the tutorial");
  });
  journey.Play([](Driver& game) {
    game.Until([] { return Game::IsHome(); }, "the room");
    EXPECT_FALSE(game.Find("CityWindow"));
    EXPECT_EQ(G::engine->pet_manager->pet()->name(), "Pumpkin");
    EXPECT_EQ(Quests().current_task()->id, 200u);
  });
}

}  // namespace
}  // namespace mochi
