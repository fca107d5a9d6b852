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

std::span<const ConfLevel> LevelsOf(const ProtoRoom& room) {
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
  xp_ += delta_xp;
  UpdateProgress();
  GameState::MarkNeedSave();
}

void RoomLevel::TakeXP(uint32_t delta_xp) {
  xp_ -= std::min(xp_, delta_xp);
  UpdateProgress();
  GameState::MarkNeedSave();
}

void RoomLevel::UpdateProgress() {
  level_ = xp_next_ = 0;
  for (const ConfLevel& entry : LevelsOf(*proto)) {
    xp_next_ += entry.xp;
    if (static_cast<int32_t>(xp_) < xp_next_) break;
    ++level_;
  }
  xp_offset_ = xp_next_ - conf().xp;
}

const ConfLevel& RoomLevel::GetLevelByIndex(int index) const {
  const auto levels = LevelsOf(*proto);
  return levels[Clamp<int>(index, 0, std::ssize(levels) - 1)];
}

}  // namespace mochi
