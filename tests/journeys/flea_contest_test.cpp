// The flea contest, by real taps: it starts after the first part of the story, puts fleas on the board and on the
// lives' heart, counts a won level's fleas, and gives the lives back when it ends.

#include <gtest/gtest.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/stocks/stock_util.h"
#include "config/store/extensible_configs.h"
#include "drive/auto_player.h"
#include "drive/prepared_game.h"
#include "home/hud/in_room_hud.h"
#include "m3/core/field/field.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/contest/flea_m3_modifier.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/lives/lives.h"
#include "m3/flow/windows/flea_contest_windows.h"
#include "m3/flow/windows/result_windows.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/chips/chip.h"
#include "quests/contests/contest_manager.h"
#include "quests/contests/flea_contest.h"
#include "quests/contests/flea_view.h"
#include "support/journey.h"
#include "ui/widgets/lives_view.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

using drive::AutoPlayer;
using drive::Driver;

FleaContest& Fleas() {
  return static_cast<FleaContest&>(
      *G::engine->contest_manager->GetContestWithId(Engine::conf().GetIdBy("@contests/flea_contest")));
}
Lives& lives() { return *G::engine->m3->lives; }

TEST(FleaContest, WaitsForTheSeventeenthLevel) {
  Driver game({.prepared = true, .levels_won = 15});
  drive::WaitForHome(game);
  game.Wait(1);
  EXPECT_EQ(Fleas().status(), EnumContestStatus::WAITING);
  EXPECT_EQ(lives().GetMaxLives(), 5u);
}

TEST(FleaContest, AWonLevelCountsItsFleasAndTheEndGivesTheLivesBack) {
  test::Journey journey({.prepared = true, .levels_won = 17});
  journey.Play([&](Driver& game) {
    game.Until("FleaContestStartWindow");
    EXPECT_EQ(Fleas().status(), EnumContestStatus::ACTIVE);
    EXPECT_EQ(lives().GetMaxLives(), 4u);
    EXPECT_EQ(lives().GetAmount(), 4u);
    EXPECT_TRUE(InRoomHUD::GetHUD()->GetLivesView()->object()->GetComponentInChildren<FleaView>());

    game.Tap("FleaContestStartWindow/panel/content/btn_play");
    game.Tap("StartGameWindow/panel/content/btn_play");
    AutoPlayer player(game);
    player.WaitForFirstMove();
    const int fleas_on_board = static_cast<int>(
        std::ranges::count_if(SessionAssistant::main->field->GetAliveSlots(),
                              [](const Ref<Slot>& slot) { return slot->chip() && slot->chip()->is_contest_chip; }));
    EXPECT_GE(fleas_on_board, 3);
    EXPECT_LT(fleas_on_board, 6);

    ASSERT_EQ(player.Play(), AutoPlayer::Outcome::Won);
    // Before the victory window.
    game.Until("FleaCollectAfterM3Window");
    EXPECT_FALSE(G::windows->IsWindowVisible<VictoryWindow>());
    const uint32_t collected = Fleas().collected_fleas();
    // The missing ones count down once the window has popped in.
    EXPECT_EQ(game.Text("FleaCollectAfterM3Window/view/left/tf_count"), "30");
    game.Wait(1 + 0.1f * static_cast<float>(collected));
    EXPECT_EQ(game.Text("FleaCollectAfterM3Window/view/collected/tf_count"), std::to_string(collected));
    EXPECT_EQ(game.Text("FleaCollectAfterM3Window/view/left/tf_count"), std::to_string(30 - collected));
    game.Tap(engine::Vec2(100, 700));
    game.Until("VictoryWindow");
    game.Tap(engine::Vec2(100, 700));
    drive::WaitForHome(game);
    journey.Remember("collected", std::to_string(collected));
  });
  // Kept over a restart, and the time running out fails it at home and refills the lives.
  journey.Play([&](Driver& game) {
    drive::WaitForHome(game);
    EXPECT_EQ(std::to_string(Fleas().collected_fleas()), journey.Recall("collected"));
    EXPECT_EQ(Fleas().status(), EnumContestStatus::ACTIVE);
    EXPECT_FALSE(G::windows->IsWindowVisible<FleaContestStartWindow>());
    StockUtil::SetStock("@stock/lives", 1);
    game.Skip(2 * 24 * 3600);
    game.Until("FleaContestFailWindow");
    EXPECT_EQ(Fleas().status(), EnumContestStatus::WAITING);
    EXPECT_EQ(Fleas().collected_fleas(), 0u);
    EXPECT_EQ(lives().GetMaxLives(), 5u);
    EXPECT_EQ(lives().GetAmount(), 5u);
    game.Tap("FleaContestFailWindow/panel/content/close_btn");
    game.Gone("FleaContestFailWindow");
    EXPECT_FALSE(InRoomHUD::GetHUD()->GetLivesView()->object()->GetComponentInChildren<FleaView>());
  });
}

}  // namespace
}  // namespace mochi
