/*
 * Gives the shared contest its flea goal, progress and windows. Fleas gathered in a level arrive
 * through the success event of the level modifier and add to a counter, which the base class
 * compares with the goal on each update. Save and Load extend the base row with that counter and
 * the flag for the start window. A win queues a command that shows the closing windows one after
 * the other, while a loss shows a single window.
 */
#include "quests/contests/flea_contest.h"

#include "analytics/analytics.h"
#include "app/commands/command_queue.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "core/values.h"
#include "home/screen/home_screen_modifiers.h"
#include "m3/flow/contest/flea_m3_modifier.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/lives/lives.h"
#include "m3/flow/windows/flea_contest_windows.h"
#include "pet/contest/pet_modifiers.h"
#include "ui/window_layer.h"
#include "ui/windows/splash_notices.h"

namespace mochi {

FleaContest::FleaContest(Made made, const ConfRef<ConfFleaContest>& conf, Ref<ITimeService> time_service)
    : Contest(made, conf, std::move(time_service)), fleas_goal_(conf->fleas_goal) {}

DataContest FleaContest::Save() const {
  DataContest row = Contest::Save();
  row.start_window_showed = DbExtensions::ToUint(is_start_window_showed_);
  row.current_progress = collected_fleas_;
  return row;
}

void FleaContest::Load(const DataContest& data, Ref<Stocks> stocks) {
  Contest::Load(data, std::move(stocks));
  collected_fleas_ = data.current_progress;
  is_start_window_showed_ = DbExtensions::ToBool(data.start_window_showed);
}

Ref<IM3Modifier> FleaContest::CreateM3Modifier() {
  // The count of missing fleas is taken at this moment: with a goal of 50 and 20 collected, the
  // modifier is given 30. What the level gathers comes back only through the event below.
  const Ref<FleaM3Modifier> modifier = New<FleaM3Modifier>(type(), flea_conf().spawn_on_normal_level,
                                                           flea_conf().spawn_on_hard_level, fleas_goal_, fleas_left());
  modifier->on_success.Subscribe(this, &FleaContest::M3ModifierSuccessHandler);
  return modifier;
}

Ref<IHomeScreenModifier> FleaContest::CreateHomeScreenModifier() {
  const Ref<FleaHomeScreenModifier> modifier = New<FleaHomeScreenModifier>(
      Ref<IContest>(this), fleas_goal_, fleas_left(), is_start_window_showed_, duration(), start_time());
  // Without this subscription the flag would stay false, and a later home screen modifier would be
  // told that the start window was not yet shown.
  modifier->on_window_showed.Subscribe(this, &FleaContest::StartWindowShowed);
  return modifier;
}

Ref<IPetModifier> FleaContest::CreatePetModifier() { return New<FleaPetModifier>(Ref<IContest>(this)); }

void FleaContest::StartWindowShowed() {
  is_start_window_showed_ = true;
  GameState::MarkNeedSave();
}

// The base class calls this after disposing its modifiers, so the lives are filled up to a maximum
// that this contest no longer lowers.
void FleaContest::OnDeactivate() { G::engine->m3->lives->RestoreToMax(); }

void FleaContest::SendWinAnalytic() {
  // The stored level counts from 0 and is reported from 1, so a start at stored level 0 is sent as
  // 1. Widening first keeps the largest 32-bit level from wrapping to 0.
  Analytics::Send("game.contest.flea_contest.win.start_level_" + std::to_string(uint64_t{start_level()} + 1));
}

void FleaContest::SendLossAnalytic() {
  Analytics::Send("game.contest.flea_contest.fail.start_level_" + std::to_string(uint64_t{start_level()} + 1));
  Analytics::Send("game.contest.flea_contest.fail.fleas_left_" + std::to_string(fleas_left()));
}

// Reached only for a repeating contest, after the windows and analytics have taken their numbers.
void FleaContest::RefreshContest() {
  is_start_window_showed_ = false;
  collected_fleas_ = 0;
}

void FleaContest::ShowRewardWindow(const std::vector<ConfCountable>& item_amounts) {
  // The command keeps its own copies of the rewards and the count, since RefreshContest may set
  // the counter to 0 before its windows appear.
  G::engine->cmd->Add(New<FleaContestCommand>(item_amounts, collected_fleas_));
}

void FleaContest::ShowTimeIsOverWindow() { G::windows->ShowAfter<FleaContestFailWindow>(); }

// The over window may wait behind others; the reward window does not wait for it, or the queue could stand still.
Routine FleaContestCommand::OnExecute() {
  while (!Game::IsHome()) co_await NextFrame();
  G::windows->ShowAfter<FleaContestOverWindow>(collected_fleas_);
  // Suspends the command until the over window is closed, which keeps the reward window from
  // covering it.
  co_await G::windows->WaitForWindowClose<FleaContestOverWindow>();
  // Contest::GiveReward adds the rewards to the stocks itself; with an empty list the command just
  // ends after the over window.
  if (!rewards_.empty()) G::windows->GetOrCreateWindow<QuestRewardWindow>()->Show(rewards_);
}

}  // namespace mochi
