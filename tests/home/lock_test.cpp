/*
 * Walks one lock through its conditions: reads the text, meets the condition it names, and reads
 * again until nothing is left to meet. The order of the steps is thus the order in which the lock
 * looks at its conditions. Afterwards the conf is pointed at rooms that do not exist, and the
 * answer is locked, with errors in the log.
 */
#include "quests/locks/lock.h"

#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/player.h"
#include "app/stocks/stock_util.h"
#include "config/homes.h"
#include "config/store/extensible_configs.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "home/rooms/room_level.h"
#include "support/log_capture.h"

namespace mochi {
namespace {

TEST(Lock, NamesTheEarliestConditionThatIsNotMet) {
  drive::Driver game({.prepared = true, .levels_won = 9});
  WaitForHome(game);
  const auto home = Engine::conf().Get<ProtoHome>("@home/02_home/home");
  ConfLock conf;
  EXPECT_FALSE(Lock::IsLocked(conf));
  conf.home = home->id;
  conf.room = conf.covered_decor_room = home->rooms.at(0);  // Its covers do not count: the current room has none.
  conf.stars = 10;
  conf.level = 12;
  StockUtil::SetStock("@stock/stars", 7);
  // Locked twice under one key, so it takes two unlocks: after the first the text is still Locked.
  TempLock::Lock(5);
  TempLock::Lock(5);

  const Lock lock(conf, 5);
  // A text is what the lock says before its step is run: 10 - 7 asks for 3 stars, 12 - 9 for 3
  // levels.
  const std::pair<std::string, std::function<void()>> steps[] = {
      {"Unlock " + home->caption(), [&] { G::game->GetRoom(conf.room)->Unlock(); }},
      {"Get 3 more stars", [] { StockUtil::SetStock("@stock/stars", 9); }},
      {"Get 1 more stars", [] { StockUtil::SetStock("@stock/stars", 10); }},
      {"Complete 3 more levels", [] { G::engine->player->set_current_level(11); }},
      {"Complete 1 more levels", [] { G::engine->player->set_current_level(12); }},
      {"Locked", [] { TempLock::Unlock(5); }},
      {"Locked", [] { TempLock::Unlock(5); }},
  };
  for (const auto& [text, meet] : steps) {
    EXPECT_EQ(lock.GetText(), text);
    meet();
  }
  EXPECT_FALSE(lock.IsLocked());

  const test::LogCapture log;
  conf.room = 1;
  EXPECT_TRUE(Lock::IsLocked(conf)) << "There is no such room";
  // Room 0 sets no condition, as in the empty conf above; covered_decor_room is still set and
  // needs the current room.
  conf.room = G::engine->player->location_id = 0;
  EXPECT_TRUE(Lock::IsLocked(conf)) << "There is no current room";
  EXPECT_FALSE(Lock::GetLockForButton("no_such_button"));
  EXPECT_EQ(log.errors.size(), 3u);
}

}  // namespace
}  // namespace mochi
