// The moves or seconds that a level has left.
#pragma once

#include <array>

#include "config/m3_enums.h"
#include "core/prelude.h"

namespace mochi {

class LevelProfile;

// Decides when the last five seconds are called out, as the warnings 1 to 5.
class TimeLeftAlarm {
 public:
  static constexpr std::array<float, 5> time_to_warn{1, 2, 3, 4, 5};

  // Of the highest threshold below that time; -1 when there is none.
  static int32_t GetWarnTimeIndex(float time_left);

  void Restart() { *this = {}; }
  void BeforeSetTimeLeft(float left_time);
  // The warning that is now due, or 0. One step gives one at most.
  int32_t AfterSetTimeLeft(float left_time);

 private:
  int32_t next_warn_index_ = std::ssize(time_to_warn) - 1;
  float last_left_time_ = -1;
};

class SessionLimitation : public Object {
 public:
  static constexpr float TIME_PRECISION = 0.0001f;

  void Restart(const Ref<LevelProfile>& level);
  void Clear();
  // Freezes the clock and IsReached. Moves and time can still be added and taken.
  void Stop() { has_stopped_ = true; }
  void Update(float dt);

  // Negative amounts spend. Both lift a limit that was reached, and test it again.
  void AddMoves(int32_t amount);
  void AddTime(float seconds);
  void CheckIfReached();

  int32_t LeftMoves() const { return left_moves_; }
  float LeftTime() const { return left_time_; }
  bool IsReached() const { return is_reached_; }
  bool HasStopped() const { return has_stopped_; }
  bool HasStarted() const { return level_.is_set(); }
  // These two throw before the start.
  int32_t Limit() const;
  EnumLevelLimitation Type() const;

  Event<> OnLeftMovesChanged;
  Event<int32_t> OnClockWarning;

 private:
  Ref<LevelProfile> level_;
  int32_t left_moves_ = 0;
  float left_time_ = 0;
  bool is_reached_ = false;
  bool has_stopped_ = true;
  TimeLeftAlarm alarm_;
};

namespace SessionLimitationExtensions {

// The share of the limit that is left.
float GetResource(const SessionLimitation& limitation);
// What a win earns: one for each move left, or for each two seconds.
int32_t GetRewardingPowerupsCount(const SessionLimitation& limitation);

}  // namespace SessionLimitationExtensions
}  // namespace mochi
