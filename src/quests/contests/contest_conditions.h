// What must hold before a waiting contest starts: one object for each condition of its config, asked in order.
#pragma once

#include "config/contests.h"
#include "core/prelude.h"

namespace mochi {

class IContest;
class IM3CurrentLevelStorage;
class ITimeService;
class Lives;
class Player;

class ICondition : public Object {
 public:
  virtual bool Check() = 0;
};

class TimeSinceInstallCondition : public ICondition {
 public:
  TimeSinceInstallCondition(const ConfContestCondition& conf, Ref<Player> player, Ref<ITimeService> time_service)
      : player_(std::move(player)), time_service_(std::move(time_service)), time_since_install_(conf.value) {}
  bool Check() override;

 private:
  Ref<Player> player_;
  Ref<ITimeService> time_service_;
  uint32_t time_since_install_;
};

// Asked once in each run: only the first answer can be yes.
class TimeSinceLastSessionCondition : public ICondition {
 public:
  TimeSinceLastSessionCondition(const ConfContestCondition& conf, Ref<Player> player, Ref<ITimeService> time_service)
      : player_(std::move(player)), time_service_(std::move(time_service)), time_since_install_(conf.value) {}
  bool Check() override;

 private:
  Ref<Player> player_;
  Ref<ITimeService> time_service_;
  uint32_t time_since_install_;
  bool checked_already_ = false;
};

class NoInfiniteLivesCondition : public ICondition {
 public:
  explicit NoInfiniteLivesCondition(Ref<Lives> lives) : lives_(std::move(lives)) {}
  bool Check() override;

 private:
  Ref<Lives> lives_;
};

// Levels are counted from 1 here.
class M3LevelLessCondition : public ICondition {
 public:
  M3LevelLessCondition(const ConfContestCondition& conf, Ref<Player> player);
  bool Check() override;

 private:
  Ref<Player> player_;
  const IM3CurrentLevelStorage* level_storage_;
  uint32_t max_level_;
};

class M3LevelMoreCondition : public ICondition {
 public:
  M3LevelMoreCondition(uint32_t min_level, Ref<Player> player);
  bool Check() override;

 private:
  Ref<Player> player_;
  const IM3CurrentLevelStorage* level_storage_;
  uint32_t min_level_;
};

// Measured from the planned end of the contest's last run.
class TimeBetweenContestsCondition : public ICondition {
 public:
  TimeBetweenContestsCondition(uint32_t time_between_contests, const Ref<IContest>& contest)
      : time_between_contests_(time_between_contests), contest_(contest) {}
  bool Check() override;

 private:
  uint32_t time_between_contests_;
  Link<IContest> contest_;  // Its owner.
};

class WaitAnoterContestCondition : public ICondition {
 public:
  WaitAnoterContestCondition(const ConfContestCondition& conf, Ref<ITimeService> clock);
  bool Check() override;

 private:
  uint32_t duration_;
  Ref<IContest> another_contest_;
  Ref<ITimeService> clock_;
};

class WaitRoomCondition : public ICondition {
 public:
  explicit WaitRoomCondition(std::string room_str_id) : room_str_id_(std::move(room_str_id)) {}
  bool Check() override;

 private:
  std::string room_str_id_;
};

namespace ConditionFactory {

// Throws for a type that the game does not know.
Ref<ICondition> Create(const ConfContestCondition& conf, const Ref<IContest>& contest);

}  // namespace ConditionFactory
}  // namespace mochi
