/*
 * Brings a prepared game to its home and checks its rules through the global engine and game: the
 * selected room, refused stock changes and the frame rate. Test bodies use those globals at once,
 * which is why SetUp first waits for home.
 */
#include "app/game.h"

#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/player_prefs.h"
#include "app/save/player.h"
#include "app/stocks/stock_util.h"
#include "config/homes.h"
#include "data/saved/home_rows.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "home/rooms/room_level.h"
#include "support/log_capture.h"

namespace mochi {
namespace {

class GameAtHome : public testing::Test {
 protected:
  void SetUp() override { WaitForHome(game); }

  drive::Driver game{{.prepared = true}};
};

TEST_F(GameAtHome, AnUnknownRoomGivesTheFirstAndNoRoomsAnError) {
  const test::LogCapture log;
  // The stored id is set to 7 too, so the check below shows that the fallback corrects it.
  G::engine->player->location_id = 7;
  G::game->SelectRoomByProtoId(7);
  EXPECT_EQ(G::engine->player->location_id, G::game->rooms().front()->proto->id);
  EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr("unknown room #7")));

  G::game->Load({});
  EXPECT_EQ(G::game->selected_room(), RoomLevel::Empty());
  EXPECT_THROW(G::game->SelectRoomByProtoId(7), Exception);
}

TEST_F(GameAtHome, AChangeThatCannotBeAffordedIsRefused) {
  StockUtil::SetStock("@stock/money", 3);
  // From 3, a change of -5 would leave -2 and is refused whole; -3 leaves exactly 0 and passes.
  EXPECT_FALSE(StockUtil::AddStock("@stock/money", -5));
  EXPECT_FALSE(StockUtil::SetStock("@stock/money", -1));
  EXPECT_EQ(Game::GetMoney(), 3u);
  EXPECT_TRUE(StockUtil::AddStock("@stock/money", -3));
  EXPECT_EQ(Game::GetMoney(), 0u);
}

TEST_F(GameAtHome, ThePerformanceModeHalvesTheFrameRate) {
  for (const auto& [is_on, rate] : {std::pair{true, 30}, {false, 60}}) {
    G::engine->performance_manager->ChangePerformanceMode(is_on);
    game.Step();
    EXPECT_EQ(Time::target_frame_rate(), rate);
  }
}

}  // namespace
}  // namespace mochi
