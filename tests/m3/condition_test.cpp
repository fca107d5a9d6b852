/*
 * Checks a level's condition against the player's level, the clock and a room's progress, with one
 * field or window set at a time on an otherwise empty condition that passes.
 */
#include "m3/flow/levels/condition.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/player.h"
#include "config/homes.h"
#include "core/time_service.h"
#include "drive/auto_player.h"
#include "home/rooms/room_level.h"

namespace mochi {
namespace {

TEST(Condition, HoldsWithinItsWindowsAndFailsForARoomThatThePlayerLacks) {
  drive::Driver game({.prepared = true, .levels_won = 0});
  drive::AutoPlayer(game).WaitForGame();
  G::engine->player->set_current_level(5);
  const uint32_t now = G::engine->time->stamp(), room = G::game->rooms().at(0)->proto->id;
  // The room before its first star, whatever the prepared room's story has lit.
  const Ref<RoomLevel> room_level = G::game->rooms().at(0);
  room_level->TakeXP(room_level->xp_value());
  // Windows of dates and player levels include both ends: now to now and 5 to 5 pass. For the
  // room, 1 to 2 passes before its first star, but an upper end of 1 already fails.
  const std::pair<std::function<void(ConfCondition&)>, bool> cases[] = {
      {[](auto& c) {}, true},
      {[](auto& c) { c.unreachable = true; }, false},
      {[=](auto& c) { c.date_from = c.date_to = now; }, true},
      {[=](auto& c) { c.date_to = now - 1; }, false},
      {[](auto& c) { c.level_from = c.level_to = 5; }, true},
      {[](auto& c) { c.level_from = 6; }, false},
      {[=](auto& c) { c.unit.proto_id = room, c.unit.level_from = 1, c.unit.level_to = 2; }, true},
      {[=](auto& c) { c.unit.proto_id = room, c.unit.level_to = 1; }, false},
      {[=](auto& c) { c.unit.proto_id = room + 1; }, false},
  };
  for (int i = 0; const auto& [set_up, passes] : cases) {
    ConfCondition condition;
    set_up(condition);
    // The game is not stepped between the cases, so the time stamp taken above still serves as the
    // present.
    EXPECT_EQ(Condition::Check(condition), passes) << "case " << i;
    ++i;
  }
}

}  // namespace
}  // namespace mochi
