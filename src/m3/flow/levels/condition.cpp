/*
 * Tests a condition's parts together: the unreachable flag, a window of dates, a window of
 * match-three levels and a room's level, all of which must agree. The text for a lock reruns the
 * tests with the match-three one turned round, and its emptiness decides whether the label's owner
 * is active.
 */
#include "m3/flow/levels/condition.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/player.h"
#include "core/time_service.h"
#include "engine/ui/text/label.h"
#include "home/rooms/room_level.h"
#include "ui/text/l.h"

namespace mochi {
namespace {

// An upper bound of 0 is none.
bool IsWithin(uint32_t value, uint32_t from, uint32_t to) { return value >= from && (to == 0 || value <= to); }

bool IsRoomPassed(const ConfRoomCondition& unit) {
  if (unit.proto_id == 0) return true;
  const Ref<RoomLevel> room = G::game->GetRoom(unit.proto_id);
  if (!room) return false;
  // The upper bound is exclusive here, unlike in `IsWithin`: with bounds 2 and 4, a room whose
  // `level()` is 1 or 2 passes, and one at 3 does not.
  const int64_t level = room->level() + 1;
  return level >= unit.level_from && (unit.level_to == 0 || level < unit.level_to);
}

}  // namespace

bool Condition::IsPassed() const {
  return !conf.unreachable && IsWithin(G::engine->time->stamp(), conf.date_from, conf.date_to) &&
         IsWithin(G::engine->player->current_level(), conf.level_from, conf.level_to) && IsRoomPassed(conf.unit);
}

std::string Condition::OpensAt() const {
  const uint32_t level = G::engine->player->current_level();
  const bool waits_for_level = level < conf.level_from;
  // Every test but the match-three level, so that no level is promised while a date or a room also
  // blocks.
  const bool only_that =
      !conf.unreachable && IsWithin(G::engine->time->stamp(), conf.date_from, conf.date_to) && IsRoomPassed(conf.unit);
  // Counted from 0 here, and from 1 where the player sees it.
  return waits_for_level && only_that ? L::T("Level {0}", conf.level_from + 1) : std::string();
}

void ShowOpeningLevel(Label& label, const ConfCondition& condition) {
  const std::string text = Condition{condition}.OpensAt();
  label.owner().SetActive(!text.empty());
  if (!text.empty()) label.set_text(text);
}

}  // namespace mochi
