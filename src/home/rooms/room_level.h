// The saved progress of one room: whether it is open, its looks, and its experience with the level that reaches.
#pragma once

#include "config/conf_ref.h"
#include "core/prelude.h"

namespace mochi {

struct ConfLevel;
struct DataLocation;
struct ProtoRoom;

// Of a wall, a floor or a decor. It is stored as the empty text.
inline constexpr std::string_view DEFAULT_LOOK = "default";
inline std::string StoredLook(std::string_view look) { return std::string(look == DEFAULT_LOOK ? "" : look); }

class RoomLevel : public Object {
 public:
  // Stands for the selected room while none is.
  static const Ref<RoomLevel>& Empty();

  explicit RoomLevel(ConfRef<ProtoRoom> proto) : proto(std::move(proto)) {}

  void Load(const DataLocation& row);
  DataLocation Save() const;

  void Unlock();
  void SetWallLook(std::string_view look) { wall_look = StoredLook(look); }
  void SetFloorLock(std::string_view look) { floor_look = StoredLook(look); }

  void AddXP(uint32_t delta_xp);
  void TakeXP(uint32_t delta_xp);
  void UpdateProgress();

  // The last one for an index past the end.
  const ConfLevel& GetLevelByIndex(int index) const;
  const ConfLevel& conf() const { return GetLevelByIndex(level_); }
  int level() const { return level_; }
  // Where the current level and the next one start, counted from the room's first point.
  int32_t xp_offset() const { return xp_offset_; }
  int32_t xp_next() const { return xp_next_; }
  uint32_t xp_value() const { return xp_; }
  int32_t xp_remaining() const;
  float xp_progress() const { return xp_next_ > 0 ? Clamp01(static_cast<float>(xp_) / xp_next_) : 0; }

  const ConfRef<ProtoRoom> proto;
  bool opened = false;
  bool visited = false;     // Since it was opened.
  bool new_unlock = false;  // Its card has yet to show the opening. Not saved.
  uint32_t unlock_time = 0;
  std::string wall_look;
  std::string floor_look;

 private:
  uint32_t xp_ = 0;
  int level_ = 0;
  int32_t xp_offset_ = 0;
  int32_t xp_next_ = 0;
};

}  // namespace mochi
