/*
 * Turns a room's total experience into a level by adding up the costs in its config, and moves the
 * saved fields to and from a database row. Only the total is stored. The level and its two bounds
 * are derived from it, so whatever changes xp_ must call UpdateProgress() afterwards.
 */
#include "home/rooms/room_level.h"

#include "app/blackboard/memory.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "config/game_settings.h"
#include "config/homes.h"
#include "core/values.h"

namespace mochi {
namespace {

int32_t ClampToInt32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

std::span<const ConfLevel> LevelsOf(const ProtoRoom& room) {
  // Stands in for a room without levels, so the list has at least one entry to index.
  [[clang::no_destroy]] static const ConfLevel kFree;
  return room.levels.empty() ? std::span(&kFree, 1) : room.levels;
}

}  // namespace

const Ref<RoomLevel>& RoomLevel::Empty() {
  [[clang::no_destroy]] static const Ref<RoomLevel> empty = New<RoomLevel>(MakeConf(ProtoRoom()));
  return empty;
}

void RoomLevel::Load(const DataLocation& row) {
  opened = DbExtensions::ToBool(row.opened);
  visited = DbExtensions::ToBool(row.visited);
  unlock_time = row.unlock_time;
  wall_look = row.wall_look;
  floor_look = row.floor_look;
  xp_ = row.xp;
  UpdateProgress();
}

DataLocation RoomLevel::Save() const {
  return {.player_id = G::PLAYER_ID(),
          .proto_id = proto->id,
          .xp = xp_,
          .unlock_time = unlock_time,
          .opened = DbExtensions::ToUint(opened),
          .visited = DbExtensions::ToUint(visited),
          .floor_look = floor_look,
          .wall_look = wall_look};
}

void RoomLevel::Unlock() {
  if (std::exchange(opened, true)) return;
  GameState::MarkNeedSave();
  if (proto->id != G::engine->settings->first_location) G::pmemory->Set("need_to_show_quest_window", true);
}

void RoomLevel::AddXP(uint32_t delta_xp) {
  Log::Debugf("add xp {0}", delta_xp);
  if (delta_xp == 0) return;
  // Added in 64 bits and held at the top: 4294967290 plus 10 gives 4294967295, not 4.
  xp_ = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{xp_} + delta_xp, UINT32_MAX));
  UpdateProgress();
  GameState::MarkNeedSave();
}

void RoomLevel::TakeXP(uint32_t delta_xp) {
  // Stops at zero: taking 50 from 30 leaves 0.
  xp_ -= std::min(xp_, delta_xp);
  UpdateProgress();
  GameState::MarkNeedSave();
}

// In 64 bits, as a world's experience may lie past 2^31 and a config's costs may add up past it.
void RoomLevel::UpdateProgress() {
  // With costs 10, 20, 30 and 25 points, the first sum, 10, is reached and the second, 30, is not:
  // level 1, from 10 to 30. With 60 points the level is 3, one past the last entry.
  level_ = 0;
  int64_t next = 0;
  for (const ConfLevel& entry : LevelsOf(*proto)) {
    next += entry.xp;
    if (int64_t{xp_} < next) break;
    ++level_;
  }
  xp_next_ = ClampToInt32(next);
  // conf() reads level_, so this must follow the loop. Past the end it gives the last entry: 60
  // less 30 is 30.
  xp_offset_ = ClampToInt32(next - conf().xp);
}

// Negative once the total passes the last sum: 60 less 70 is -10.
int32_t RoomLevel::xp_remaining() const { return ClampToInt32(int64_t{xp_next_} - xp_); }

const ConfLevel& RoomLevel::GetLevelByIndex(int index) const {
  const auto levels = LevelsOf(*proto);
  return levels[Clamp<int>(index, 0, std::ssize(levels) - 1)];
}

}  // namespace mochi
