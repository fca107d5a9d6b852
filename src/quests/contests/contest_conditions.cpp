/*
 * Decides whether a waiting contest may start, with one small test for each condition type. The
 * factory picks the class from the config row and hands it the player, lives or clock it reads;
 * time tests use the contest's own clock, the one that stamps its start and end. The tests read
 * live state when asked, so their answer can change from one update to the next. They share
 * Reached, which compares the current stamp with an earlier stamp plus a wait.
 */
#include "quests/contests/contest_conditions.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/player.h"
#include "core/time_service.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/lives/lives.h"
#include "quests/contests/contest.h"
#include "quests/contests/contest_manager.h"

namespace mochi {
namespace {

// Sums of stamps that would pass the end of the clock never come.
bool Reached(uint32_t now, uint32_t from, uint64_t wait) { return now >= from + wait; }

}  // namespace

// With reg_time 1000 and a wait of 500, the answer is yes from stamp 1500 on. Reached adds in 64
// bits: 4294967000 plus 500 gives 4294967500, which no 32-bit stamp reaches, where a 32-bit sum
// would wrap to a small number and say yes at once.
bool TimeSinceInstallCondition::Check() {
  return Reached(time_service_->stamp(), player_->reg_time, time_since_install_);
}

bool TimeSinceLastSessionCondition::Check() {
  // The flag is set whatever the answer turns out to be. If a later condition refuses in the same
  // update, this yes is spent, and the next one needs a newly built condition.
  if (std::exchange(checked_already_, true)) return false;
  return Reached(time_service_->stamp(), player_->GetLastSessionStamp(), time_since_install_);
}

bool NoInfiniteLivesCondition::Check() { return !lives_->IsInfiniteLifeActive(); }

// Reads player_ and not the parameter, which has been moved from by then; this relies on player_
// being declared first. Holding player_ also keeps the raw level_storage_ pointer valid.
M3LevelLessCondition::M3LevelLessCondition(const ConfContestCondition& conf, Ref<Player> player)
    : player_(std::move(player)), level_storage_(player_.get()), max_level_(conf.value) {}

// The stored level counts from 0, hence the 1. The limit is exclusive: with max_level_ 10, a
// stored 8 is level 9 and passes, while a stored 9 is level 10 and fails.
bool M3LevelLessCondition::Check() { return level_storage_->current_level() + 1 < max_level_; }

M3LevelMoreCondition::M3LevelMoreCondition(uint32_t min_level, Ref<Player> player)
    : player_(std::move(player)), level_storage_(player_.get()), min_level_(min_level) {}

// Exclusive as well: with min_level_ 10, a stored 9 is level 10 and fails, while a stored 10
// passes.
bool M3LevelMoreCondition::Check() { return min_level_ < level_storage_->current_level() + 1; }

bool TimeBetweenContestsCondition::Check() {
  const IContest& contest = *contest_;
  // A start stamp of 0 stands for a contest that has not run yet, so there is no pause to wait
  // for. Otherwise start 1000, duration 600 and pause 300 give yes from 1900 on, even if the goal
  // was reached at 1200.
  if (contest.start_time() == 0) return true;
  return Reached(contest.clock()->stamp(), contest.start_time(), uint64_t{contest.duration()} + time_between_contests_);
}

// The other contest is looked up at once and GetContestWithId throws when it is absent, so it has
// to stand earlier in the contests table than the one that waits for it.
WaitAnoterContestCondition::WaitAnoterContestCondition(const ConfContestCondition& conf, Ref<ITimeService> clock)
    : duration_(conf.value),
      another_contest_(G::engine->contest_manager->GetContestWithId(conf.another_contest_id)),
      clock_(std::move(clock)) {}

bool WaitAnoterContestCondition::Check() {
  // A repeating contest returns to WAITING after its run, so only one that ends for good satisfies
  // this. An end stamp of 0 counts as no end, or the wait would be measured from 0.
  return another_contest_->status() == EnumContestStatus::FINISHED && another_contest_->end_time() != 0 &&
         Reached(clock_->stamp(), another_contest_->end_time(), duration_);
}

// Before a game object exists the answer is no, and the contest simply goes on waiting.
bool WaitRoomCondition::Check() { return G::game && G::game->IsSelectedRoomIs(room_str_id_); }

Ref<ICondition> ConditionFactory::Create(const ConfContestCondition& conf, const Ref<IContest>& contest) {
  // Asked for only by the conditions that read it, so that those on the contest alone stand without the services.
  const auto player = [] { return G::engine->player; };
  switch (conf.type) {
    case EnumContestConditionType::TIME_SINCE_INSTALL:
      return New<TimeSinceInstallCondition>(conf, player(), contest->clock());
    case EnumContestConditionType::TIME_SINCE_LAST_SESSION:
      return New<TimeSinceLastSessionCondition>(conf, player(), contest->clock());
    case EnumContestConditionType::NO_INFINITE_LIVES: return New<NoInfiniteLivesCondition>(G::engine->m3->lives);
    case EnumContestConditionType::M3_LEVEL_LESS: return New<M3LevelLessCondition>(conf, player());
    case EnumContestConditionType::M3_LEVEL_MORE: return New<M3LevelMoreCondition>(conf.value, player());
    case EnumContestConditionType::TIME_BETWEEN_CONTEST: return New<TimeBetweenContestsCondition>(conf.value, contest);
    case EnumContestConditionType::WAIT_ANOTHER_CONTEST: return New<WaitAnoterContestCondition>(conf, contest->clock());
    case EnumContestConditionType::WAIT_ROOM: return New<WaitRoomCondition>(conf.str_value);
    default:
      throw std::out_of_range(
          Format("Unable to create condition with unsupported type = {0}", static_cast<int32_t>(conf.type)));
  }
}

}  // namespace mochi
