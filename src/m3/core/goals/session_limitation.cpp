/*
 * Counts down the moves or seconds of a level and tells when they run out. Restart fills both
 * counters from the level's limit, but only the one that matches its limitation decides IsReached.
 * On a timed level, Update calls BeforeSetTimeLeft with the old time and AfterSetTimeLeft with the
 * new one to get the warnings.
 */
#include "m3/core/goals/session_limitation.h"

#include "m3/core/level/level_profile.h"

namespace mochi {

int32_t TimeLeftAlarm::GetWarnTimeIndex(float time_left) {
  // Relies on the thresholds rising: 3.5 seconds lie above 1, 2 and 3, which gives index 2.
  // Exactly 1 second gives -1.
  return std::ranges::count_if(time_to_warn, [&](float threshold) { return time_left > threshold; }) - 1;
}

void TimeLeftAlarm::BeforeSetTimeLeft(float left_time) {
  // The time is higher than after the last step only if some was added, and then passed warnings
  // are armed again. The initial -1 makes the first step count as a rise too, so a level of 3
  // seconds starts at index 1.
  const bool went_up = left_time > 0 && left_time - last_left_time_ >= 0.01f;
  if (went_up) next_warn_index_ = GetWarnTimeIndex(left_time);
}

int32_t TimeLeftAlarm::AfterSetTimeLeft(float left_time) {
  last_left_time_ = left_time;
  if (next_warn_index_ < 0 || left_time > time_to_warn[next_warn_index_]) return 0;
  // Index 4, the threshold of 5 seconds, gives warning 1, and index 0 gives 5. A step that passes
  // several thresholds gives one warning now and the others on the following steps.
  return std::ssize(time_to_warn) - next_warn_index_--;
}

void SessionLimitation::Restart(const Ref<LevelProfile>& level) {
  level_ = level;
  left_moves_ = level->limit;
  left_time_ = level->limit;
  alarm_.Restart();
  is_reached_ = false;
  has_stopped_ = false;
}

void SessionLimitation::Clear() {
  level_ = nullptr;
  // CheckIfReached returns on has_stopped_ before Type() would read the null level_.
  Stop();
}

void SessionLimitation::Update(float dt) {
  if (!level_ || has_stopped_) return;
  if (Type() == EnumLevelLimitation::Time) {
    alarm_.BeforeSetTimeLeft(left_time_);
    left_time_ = std::max(0.0f, left_time_ - dt);
    if (const int32_t warning = alarm_.AfterSetTimeLeft(left_time_)) OnClockWarning.Fire(warning);
  }
  CheckIfReached();
}

void SessionLimitation::AddMoves(int32_t amount) {
  left_moves_ += amount;
  is_reached_ = false;
  CheckIfReached();
  if (amount != 0) OnLeftMovesChanged.Fire();
}

void SessionLimitation::AddTime(float seconds) {
  left_time_ = std::max(0.0f, left_time_ + seconds);
  is_reached_ = false;
  CheckIfReached();
}

void SessionLimitation::CheckIfReached() {
  if (is_reached_ || has_stopped_) return;
  if (Type() == EnumLevelLimitation::Moves) is_reached_ = left_moves_ == 0;
  if (Type() == EnumLevelLimitation::Time) is_reached_ = left_time_ < TIME_PRECISION;
}

int32_t SessionLimitation::Limit() const { return level_->limit; }

EnumLevelLimitation SessionLimitation::Type() const { return level_->limitation; }

float SessionLimitationExtensions::GetResource(const SessionLimitation& limitation) {
  // At least 1, so that a limit of 0 doesn't divide by zero. As a float it also keeps the fraction
  // for moves: 5 of 20 give 0.25.
  const float limit = std::max(limitation.Limit(), 1);
  switch (limitation.Type()) {
    case EnumLevelLimitation::Time: return limitation.LeftTime() / limit;
    case EnumLevelLimitation::Moves: return limitation.LeftMoves() / limit;
  }
  return 1;
}

int32_t SessionLimitationExtensions::GetRewardingPowerupsCount(const SessionLimitation& limitation) {
  switch (LevelProfile::main->limitation) {
    case EnumLevelLimitation::Time: return CeilToInt(limitation.LeftTime() / 2);
    case EnumLevelLimitation::Moves: return limitation.LeftMoves();
  }
  return 0;
}

}  // namespace mochi
