/*
 * Carries a contest from waiting to active and on to its end. While it waits, each Update asks the
 * conditions and, once all hold, stamps the start and lays on the modifiers; while it runs, each
 * Update compares goal and clock, then gives the reward or reports the loss and takes the
 * modifiers off. The concrete kind supplies the goal test, windows and analytics through virtual
 * calls. Load has to come before Start, which acts on the loaded status, and before a win, which
 * needs the stocks.
 */
#include "quests/contests/contest.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "app/stocks/stocks.h"
#include "core/time_service.h"
#include "quests/contests/contest_conditions.h"
#include "quests/contests/flea_contest.h"

namespace mochi {

Contest::Contest(Made, ConfRef<ConfContest> conf, Ref<ITimeService> time_service)
    : conf(std::move(conf)),
      id_(this->conf->id),
      duration_(this->conf->duration),
      clock_(std::move(time_service)),
      rewards_(this->conf->reward) {}

void Contest::CreateConditions() {
  conditions_.clear();
  for (const ConfContestCondition& condition : conf->conditions) {
    // This condition type alone makes a contest repeat: with it the contest goes back to waiting
    // after a run, without it the contest ends as FINISHED.
    if (condition.type == EnumContestConditionType::TIME_BETWEEN_CONTEST) is_repeated_ = true;
    conditions_.push_back(ConditionFactory::Create(condition, Ref<IContest>(this)));
  }
  modifier_remove_handlers_.clear();
}

DataContest Contest::Save() const {
  return {.player_id = G::PLAYER_ID(),
          .conf_id = id_,
          .status = status_,
          .start_time = start_time_,
          .start_level = start_level_,
          .end_time = end_time_};
}

// Id, duration and rewards stay as the config gives them, so a changed duration also applies to a
// run that was already under way when saved.
void Contest::Load(const DataContest& data, Ref<Stocks> stocks) {
  status_ = data.status;
  start_time_ = data.start_time;
  end_time_ = data.end_time;
  start_level_ = data.start_level;
  stocks_ = std::move(stocks);
}

void Contest::Start() {
  // Modifier handles are not part of the saved row, so a contest loaded as active gets its
  // modifiers laid on again here, with its start stamp and level untouched.
  if (status_ == EnumContestStatus::ACTIVE) Activate();
}

void Contest::Update() {
  switch (status_) {
    case EnumContestStatus::WAITING: return UpdateWaiting();
    case EnumContestStatus::ACTIVE: return UpdateActive();
    default: return;
  }
}

bool Contest::CheckConditions() const {
  // Stops at the first no, so config order matters: a condition that remembers being asked, such
  // as TimeSinceLastSessionCondition, is used up only when those before it hold.
  return std::ranges::all_of(conditions_, [](const Ref<ICondition>& condition) { return condition->Check(); });
}

void Contest::UpdateWaiting() {
  if (!CheckConditions()) return;
  status_ = EnumContestStatus::ACTIVE;
  start_time_ = clock_->stamp();
  start_level_ = G::engine->player->current_level();
  Activate();
  Analytics::Send("game.contest.flea_contest.start");
  GameState::MarkNeedSave();
}

// The goal wins when the time runs out in the same frame. Both wait for the player to be at home.
void Contest::UpdateActive() {
  const bool over = CheckContestOver(), time_over = IsTimeOver();
  // Both tests are made anew on each update, so a goal reached after the time ran out, but before
  // the player is home, still wins.
  if ((!over && !time_over) || !Game::IsHome()) return;
  if (over) {
    GiveReward();
    SendWinAnalytic();
  } else {
    ShowTimeIsOverWindow();
    SendLossAnalytic();
  }
  end_time_ = clock_->stamp();
  // Has to follow the reward and analytics steps, because for a repeating contest it clears the
  // progress they read.
  SetStatusAfterFinishContest();
  Deactivate();
  GameState::MarkNeedSave();
}

bool Contest::IsTimeOver() const {
  // A duration of 0 means no time limit. With start 1000 and duration 600, stamp 1599 is still in
  // time and 1600 is over; at 900 the first comparison fails, so the unsigned subtraction cannot
  // wrap.
  if (duration_ == 0) return false;
  const uint32_t now = clock_->stamp();
  return now >= start_time_ && now - start_time_ >= duration_;
}

void Contest::GiveReward() {
  ShowRewardWindow(rewards_);
  // The stocks are credited here, so the reward does not depend on the player closing a window.
  for (const ConfCountable& reward : rewards_) stocks_->Add(reward.proto_id, reward.amount);
}

void Contest::SetStatusAfterFinishContest() {
  if (!is_repeated_) {
    status_ = EnumContestStatus::FINISHED;
    return;
  }
  // Start and end stamps are kept: TimeBetweenContestsCondition measures the pause from the start
  // stamp.
  RefreshContest();
  status_ = EnumContestStatus::WAITING;
}

void Contest::Activate() {
  for (const ConfModifier& modifier : conf->modifiers) {
    modifier_remove_handlers_.push_back(ModifierExtensions::Apply(modifier));
  }
}

void Contest::Deactivate() {
  // Stop comes here too and leaves the status alone, so a contest stopped while active is still
  // saved as active.
  for (IModifierHandler& handle : modifier_remove_handlers_) handle.Dispose();
  modifier_remove_handlers_.clear();
  OnDeactivate();
}

Ref<IContest> ContestFactory::Create(const ConfRef<ConfContest>& conf, Ref<ITimeService> clock) {
  Ref<Contest> contest;
  switch (conf->type) {
    case EnumContestType::FLEA: {
      const ConfRef<ConfFleaContest> flea = conf.As<ConfFleaContest>();
      // The type field and the class of the config object are separate facts, so the cast is
      // checked before the contest reads flea fields.
      Error::Verify(static_cast<bool>(flea), Format("Invalid config: {0}", conf->strid));
      contest = New<FleaContest>(Contest::Made(), flea, std::move(clock));
      break;
    }
    default:
      throw std::out_of_range(
          Format("conf.type: {0}. Unsupported contest type = {0}", static_cast<int32_t>(conf->type)));
  }
  contest->CreateConditions();
  return contest;
}

}  // namespace mochi
