// How a level ends: the limit and its extensions, the win with its bonus, the loss, and leaving.
#include "app/g.h"
#include "core/waits.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "m3/core/field/field.h"
#include "m3/core/field/field_assistant.h"
#include "m3/core/generation/rigged_chip_generator.h"
#include "m3/core/goals/chip_actions_handler.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/goals/session_limitation.h"
#include "m3/core/goals/victory_bonus.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/matching/match_analizer.h"
#include "m3/core/session/session_assistant.h"
#include "m3/core/settings/config.h"
#include "m3/flow/camera/game_camera.h"
#include "m3/flow/effects/bomb_matching.h"
#include "m3/flow/goals/goals_view_proxy.h"
#include "m3/flow/hud/cpanel.h"
#include "m3/flow/hud/ui_assistant.h"
#include "m3/flow/levels/match_three_hooks.h"
#include "m3/flow/levels/match_three_play_token.h"
#include "m3/flow/levels/profile_assistant.h"
#include "m3/flow/windows/in_level_windows.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/chips/chip_extensions.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

// Decides when a level is over and plays out its end. LimitationCheckRoutine watches the limit and
// offers extensions, GoalsCheckRoutine polls the goals, and HandleGameOverRoutine waits for either
// to finish before it picks the win or the loss. A win records the result, plays the bonus,
// removes the board and reports to the hooks; a loss removes the board and quits. The routines
// talk through the state of the limit and the goals and through two flags,
// `is_waiting_for_player_decision` and `target_routine_is_over`.
constexpr float kGoalsCheckInterval = 0.33f;
constexpr float kBonusBannerSeconds = 1.5f;
constexpr float kBonusBombInterval = 0.1f;
// Taken off the clock for each bonus bomb, next to the one move taken off the move count.
constexpr float kSecondsPerBonusBomb = 2;

auto WaitForPanels() {
  return WaitWhile([] { return CPanel::uiAnimation > 0; });
}

// A piece that a bonus bomb may take the place of.
bool TakesABonusBomb(const Ref<Slot>& slot) {
  const Ref<Chip> chip = slot ? slot->chip() : nullptr;
  return ChipExtensions::IsSimple(chip) && !chip->busy() && !chip->destroying && !slot->block();
}

}  // namespace

// The move that uses the limit up is played out, cascades and all, before the level is judged.
Routine SessionAssistant::LimitationCheckRoutine() {
  limitation->Restart(level_profile);
  co_await HandleStartLimits();
  // The outer loop goes round again when an extension has lifted the limit. If the limit is still
  // reached after the player's answer, the loop ends and the limit is stopped.
  for (int unreached_at = -1; !limitation->IsReached();) {
    while (!limitation->IsReached()) {
      unreached_at = eventCount;
      co_await NextFrame();
    }
    // The count differs when the limit ran out together with an event, such as the last swap. One
    // more frame lets the cascade of that event begin; otherwise the wait below could find the
    // board still quiet and judge too early. A clock that runs out with no event needs no such
    // frame.
    if (unreached_at != eventCount) co_await NextFrame();
    co_await WaitWhile([this] { return HasUnfinishedAutoBusinesses(); });
    co_await OnLimitationIsReached();
  }
  limitation->Stop();
}

Routine SessionAssistant::HandleStartLimits() {
  if (level_profile->limitation == EnumLevelLimitation::Time) {
    co_await G::windows->WaitForWindowThenWaitForClose<TimeAttentionWindow>();
  }
  can_update_limits = true;
}

Routine SessionAssistant::OnLimitationIsReached() {
  // The cascade of the last move may have met the goals, and then there is nothing to offer.
  if (goals->CheckIfReached()) co_return;
  // Must be set before the offer is made: with no extensions left, OnOutOfLimitation calls
  // Continue at once, which clears the flag. Set afterwards, it would never be cleared and the
  // wait would not end.
  is_waiting_for_player_decision = true;
  OnOutOfLimitation();
  co_await WaitWhile([this] { return is_waiting_for_player_decision; });
}

void SessionAssistant::OnOutOfLimitation() {
  // With a maximum of 2, the first two offers can be taken up; at the third the count is 2 and
  // play continues with no offer. The limit is then still reached, so LimitationCheckRoutine stops
  // it.
  if (std::cmp_greater_equal(roundExtensionCount, Config::instance().settings().max_extension)) return Continue();
  MatchThreeHooks::OutOfMoves({this, &SessionAssistant::UseMovesBooster}, {this, &SessionAssistant::Continue});
}

// The booster extends the limit, and calls Continue.
void SessionAssistant::UseMovesBooster(const std::string& booster_id) {
  ++roundExtensionCount;
  MatchThreeHooks::InstantiateBooster(booster_id);
  MatchThreeHooks::BoosterUsed(booster_id);
}

// Changes nothing about the limit itself. LimitationCheckRoutine looks at it again after the wait
// and either plays on or stops.
void SessionAssistant::Continue() {
  m3_ui->ShowPage("Field");
  is_waiting_for_player_decision = false;
}

// Ends when the goals are met or the limit has stopped, so the flag it raises says that the watch
// is over, not that the level is won.
Routine SessionAssistant::GoalsCheckRoutine() {
  co_await NextFrame();
  while (!goals->CheckIfReached() && !limitation->HasStopped()) co_await WaitSeconds(kGoalsCheckInterval);
  target_routine_is_over = true;
}

Routine SessionAssistant::HandleGameOverRoutine() {
  co_await WaitUntil([this] { return limitation->HasStopped() || target_routine_is_over; });
  // The goals alone decide, whichever wait ended first, so a level whose goals were met by its
  // very last move is a win.
  co_await (goals->IsReached() ? HandlePlayerWin() : HandlePlayerLost());
}

Routine SessionAssistant::HandlePlayerWin() {
  limitation->Stop();
  co_await m3_ui->OnTargetReached(IsLevelHard());
  const bool is_timed = level_profile->limitation == EnumLevelLimitation::Time;
  // Recorded before the bonus, which spends the remaining moves and breaks chips. A win with 6
  // moves left reports 6, though the bonus may then count them down to 0. The kind of limit that
  // the level does not use is reported as 0.
  m3_token->result = {.left_moves = is_timed ? 0 : limitation->LeftMoves(),
                      .left_time = is_timed ? limitation->LeftTime() : 0,
                      .left_chips = CountChips()};
  co_await PlayVictoryBonusAnimation();
  // The last bombs of the bonus may still have chips falling, so the board is taken away once it
  // is at rest.
  co_await WaitUntilReadyFor(0.2f);
  co_await RemoveBoard();
  co_await OnWin();
}

Routine SessionAssistant::RemoveBoard() {
  co_await GameCamera::main->HideFieldRoutine();
  if (Slot::folder) Slot::folder->Destroy();
}

OrderedMap<std::string, int> SessionAssistant::CountChips() const {
  OrderedMap<std::string, int> counts;
  for (const Ref<Slot>& slot : field->GetAliveSlots()) {
    // Cells without a chip are left out of the count.
    if (const Ref<Chip> chip = slot->chip()) ++counts[chip->chipType];
  }
  return counts;
}

Routine SessionAssistant::PlayVictoryBonusAnimation() {
  const Ref<VictoryBonus> bonus = victory_bonus;
  // Each powerup that goes off counts as an event, as a move does. The guard below removes the
  // subscription however this routine is left.
  bonus->on_powerup_collapse.Subscribe(this, &SessionAssistant::CountEvent);
  const ScopeExit unsubscribe([&] { bonus->on_powerup_collapse.UnsubscribeAll(this); });
  bonus->Setup(m3_token, chip_handler->goals_view());
  StartRoutine(bonus->ShowVictoryBonus());
  co_await WaitSeconds(kBonusBannerSeconds);

  // The reward is asked for after HandlePlayerWin has filled in the result. Its chip part goes
  // with the powerups already on the board, and its moves part with those made from the moves left
  // over.
  const MatchThreeReward reward = m3_token->GetReward();
  co_await bonus->CollapseAllPowerups(field, reward.reward_chips);
  co_await BurnLastMovesToPowerups();
  RiggedChipGenerator::set_entropy(0);
  co_await bonus->CollapseAllPowerups(field, reward.reward_moves);
}

Routine SessionAssistant::BurnLastMovesToPowerups() {
  // With no bonus shots set, no bombs are made and the moves left stay as they are.
  if (Config::instance().settings().bonus_shots == 0) co_return co_await WaitSeconds(0.25f);
  std::vector<Ref<Slot>> targets;
  for (const Ref<Slot>& slot : field->GetAliveSlots()) {
    if (TakesABonusBomb(slot)) targets.push_back(slot);
  }
  if (targets.empty()) co_return;

  const auto runner = RoutineMultiRunner::Instantiate(this);
  // The number of bombs is read once, before the loop starts to lower the limit that it is worked
  // out from.
  for (int left = SessionLimitationExtensions::GetRewardingPowerupsCount(*limitation); left > 0; --left) {
    // A target whose piece has gone, or begun to move or break, since the list was made gives way to the others, so
    // that each pick makes its bomb.
    std::erase_if(targets, [](const Ref<Slot>& slot) { return !TakesABonusBomb(slot); });
    if (targets.empty()) break;
    limitation->AddMoves(-1);
    limitation->AddTime(-kSecondsPerBonusBomb);
    const Ref<Slot> target = Utils::GetRandom(targets);
    // Taken off the list at once, so that two bombs never pick the same cell while the first is
    // still fading its piece.
    std::erase(targets, target);
    runner->Run(CreatePowerup(target));
    co_await WaitSeconds(kBonusBombInterval);
  }
  // Moves that got no bomb are counted down at the same pace. If 10 bombs were due and the targets
  // ran out after 7, the last 3 moves go here.
  while (limitation->LeftMoves() > 0) {
    limitation->AddMoves(-1);
    co_await WaitSeconds(kBonusBombInterval);
  }
  // The bombs start 0.1 seconds apart and their animations overlap, so the last ones are still to
  // be waited for.
  co_await runner->WaitAndRelease();
}

// The bomb comes whatever becomes of the piece while it fades.
Routine SessionAssistant::CreatePowerup(Ref<Slot> target_slot) {
  if (!target_slot) co_return;
  if (const Ref<Chip> chip = target_slot->chip()) {
    chip->Play("Destroying");
    co_await WaitWhile([&] { return target_slot && target_slot->chip() && target_slot->chip()->IsPlaying(); });
  }
  // Tested again, because the cell may have gone during the wait.
  if (!target_slot) co_return;
  const Ref<Chip> bomb = field_assistant->ReplaceCurrentChipByNewBomb(target_slot, "Bomb1");
  if (bomb) BombMatchFx::Play(bomb->slot, Solution());
}

Routine SessionAssistant::OnWin() {
  EngineLog::Info("OnWin");
  Service<Preferences>().SetInt(ProfileAssistant::kFirstPassKey, 1);
  // Cleared here so that a later Quit is not reported as leaving in the middle of play.
  isPlaying = false;
  m3_profile->OnWinLevel(level_profile->level);
  GameCamera::main->HideField();
  m3_ui->ShowPage("YouWin");
  co_await WaitForPanels();
  MatchThreeHooks::Win(m3_token);
  on_win.Fire();
}

Routine SessionAssistant::HandlePlayerLost() {
  co_await RemoveBoard();
  ShowLosePopup();
}

void SessionAssistant::ShowLosePopup() {
  isPlaying = false;
  GameCamera::main->HideField();
  Quit();
}

void SessionAssistant::Quit() {
  // This also stops the routine that led here, such as HandleGameOverRoutine on a loss.
  // QuitRoutine has to be started afterwards, or it would be stopped with the rest.
  StopAllRoutines();
  StartRoutine(QuitRoutine());
}

Routine SessionAssistant::QuitRoutine() {
  co_await WaitForPanels();
  // Still true when the player leaves a running level; ShowLosePopup and OnWin have cleared it by
  // the time their levels end.
  const bool has_exit_while_playing = std::exchange(isPlaying, false);
  if (GameCamera::main->playing) {
    m3_ui->ShowPage("Field");
    co_await RemoveBoard();
    co_await WaitForPanels();
  }
  MatchThreeHooks::OnQuit(m3_token, goals, has_exit_while_playing);
}

void SessionAssistant::PlayNextLevel() {
  // A press while a panel is still moving is ignored.
  if (CPanel::uiAnimation <= 0) Quit();
}

}  // namespace mochi
