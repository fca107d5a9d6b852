// The session's life: its start, its step and its end.
#include "m3/core/session/session_assistant.h"

#include "app/engine.h"
#include "app/g.h"
#include "core/scene/components.h"
#include "m3/core/field/field.h"
#include "m3/core/field/field_assistant.h"
#include "m3/core/generation/rigged_chip_generator.h"
#include "m3/core/goals/chip_actions_handler.h"
#include "m3/core/goals/initial_state.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/goals/session_limitation.h"
#include "m3/core/goals/victory_bonus.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/matching/match_analizer.h"
#include "m3/core/settings/config.h"
#include "m3/flow/camera/game_camera.h"
#include "m3/flow/hud/ui_assistant.h"
#include "m3/flow/levels/m3_modifier.h"
#include "m3/flow/levels/match_three_play_token.h"
#include "m3/flow/levels/profile_assistant.h"
#include "m3/flow/start/match_three_play_command.h"
#include "m3/pieces/boosters/charged_booster.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "ui/sound/audio_assistant.h"

namespace mochi {

// Sets up, steps and tears down one running level. PrepareStart clears the counters, the hits and
// the limit; StartSession then builds the board, the goals and the modifiers, and starts the
// routines that carry play from there on. The limit and the hit counter are made once in the
// constructor and cleared between levels, so the subscriptions taken in OnEnable stay good from
// one level to the next. The field, the goals and the chip handler are made anew in each session
// and are null before the first.
REGISTER_COMPONENT(SessionAssistant);

void SessionAssistant::Describe(Description<SessionAssistant>& d) {
  d.Method("PlayNextLevel", &SessionAssistant::PlayNextLevel);
}

SessionAssistant::SessionAssistant() : limitation(New<SessionLimitation>()), target_hits(New<TargetHits>()) {}

void SessionAssistant::OnCreate() {
  // The newest assistant takes over `main`, which is why OnDestroy checks before it clears the
  // link.
  main = this;
  m3_ui = EnsureComponent<UIAssistant>(object());
  field_assistant = EnsureComponent<FieldAssistant>(object());
  m3_profile = EnsureComponent<ProfileAssistant>(object());
  victory_bonus = EnsureComponent<VictoryBonus>(object());
  isTesting = !MatchThreePlayCommand::IsNotTesting();
  is_square_enabled = Config::instance().settings().match_square != 0;
  // The member is a copy, so a later change to the config does not reach an assistant that already
  // exists.
  combinations = Config::instance().combinations();
  // OnStep uses the charged booster without a check, so one must exist before the first level is
  // prepared.
  charged_booster = New<ChargedBooster>();
}

void SessionAssistant::OnEnable() {
  target_hits->OnHit.Subscribe(this, &SessionAssistant::OnHitSomething);
  limitation->OnLeftMovesChanged.Subscribe(this, &SessionAssistant::OnLeftMovesChanged);
  limitation->OnClockWarning.Subscribe(this, &SessionAssistant::OnClockWarning);
}

void SessionAssistant::OnDisable() {
  limitation->OnClockWarning.UnsubscribeAll(this);
  limitation->OnLeftMovesChanged.UnsubscribeAll(this);
  target_hits->OnHit.UnsubscribeAll(this);
}

void SessionAssistant::OnDestroy() {
  // A newer assistant may have put itself in `main` by now, and its link must survive the end of
  // this one.
  if (main == this) main = nullptr;
  DisposeModifiers();
}

void SessionAssistant::DisposeModifiers() {
  // The list is emptied before the first Dispose runs, so a second call, as when OnDestroy follows
  // a rebuild, finds no modifier to dispose of twice.
  for (const Ref<IM3Modifier>& modifier : std::exchange(m3_modifiers, {})) modifier->Dispose();
}

void SessionAssistant::PrepareStart(const Ref<LevelProfile>& level) {
  level_profile = level;
  charged_booster = New<ChargedBooster>();
  RiggedChipGenerator::Reset(level->entropy);
  roundExtensionCount = eventCount = matchCount = last_movement_id = swapEvent = 0;
  isPlaying = target_routine_is_over = false;
  // The last level may have ended while a booster or a generator held the board.
  SlotGravity::pause = 0;
  target_hits->Clear();
  limitation->Clear();
}

void SessionAssistant::StartSession(const Ref<LevelProfile>& level, const Ref<MatchThreePlayToken>& token) {
  // Lifts eventCount from the 0 that PrepareStart leaves to 1. ShowingHintRoutine starts with
  // `shown_at` at 0 and skips while eventCount is no higher, so without this the player would get
  // no hint before the first move.
  CountEvent();
  // Routines of the session before would otherwise run on beside the new ones and judge the new
  // level twice.
  StopAllRoutines();
  level_profile = level;
  m3_token = token;
  isPlaying = true;
  GameCamera::main->owner().set_position(GameCamera::kParked);
  GameCamera::main->UpdateCameraAspect();
  // Must come before the routines start, since they read the field and the goals that it makes.
  BuildSessionData();

  // The first restarts the limit, which the last would otherwise find stopped.
  using Self = SessionAssistant;
  for (const auto routine : {&Self::LimitationCheckRoutine, &Self::GoalsCheckRoutine, &Self::ShowingHintRoutine,
                             &Self::ShuffleRoutine, &Self::FindingSolutionsRoutine, &Self::WeedsLogicRoutine,
                             &Self::MovingBlockLogicRoutine, &Self::HandleGameOverRoutine}) {
    StartRoutine((this->*routine)());
  }

  GameCamera::main->ShowField();
  m3_ui->ShowPage("Field");
  // Fired last, so that listeners find the board, the goals and the routines in place.
  on_session_started.Fire();
}

// The order follows what each part is built from: the analyzer takes the field, the goals take the
// field and its living cells, and the chip handler takes the goals.
void SessionAssistant::BuildSessionData() {
  target_hits->Clear();
  field = New<Field>(field_assistant->field_slots, level_profile);
  match_analizer = New<MatchAnalizer>(field, is_square_enabled);
  goals = LevelTarget::Create(level_profile, target_hits, InitialState(field->GetAliveSlots()), field);
  chip_handler = New<ChipActionsHandler>(Ref(this), goals, target_hits);
  // What the board already holds is taken off what the level asks for: a target of 5 with 2 on the
  // field leaves 3 for the generators.
  creatingSugarDropsCount = level_profile->target_sugar_drops_count - sugar_drops_count_on_field;

  DisposeModifiers();
  m3_modifiers = M3ModifierApplier::ApplyContestModifiers();
  for (const Ref<IM3Modifier>& modifier : m3_modifiers) modifier->Init(this, UIAssistant::main, G::engine->m3);
}

void SessionAssistant::OnStep() {
  charged_booster->CompleteCombo(IsLevelHard(), /*force=*/false);
  // The field is null until StartSession has built it, while this step may already be running.
  if (field) field->Update();
  // HandleStartLimits is what first raises this flag, so a timed level does not lose seconds
  // behind its opening window.
  if (can_update_limits) limitation->Update(Time::delta());
}

bool SessionAssistant::IsLevelHard() const { return m3_token && m3_token->IsLevelHard(); }

void SessionAssistant::OnHitSomething(EnumMatchThreeGoal goal_type, int param_value) {
  // A hit may come before the goals exist. One of a kind that the level does not ask for cannot
  // finish it, so the check is skipped.
  if (goals && goals->Is(goal_type)) goals->CheckIfReached();
}

void SessionAssistant::OnLeftMovesChanged() { charged_booster->CompleteCombo(IsLevelHard(), /*force=*/true); }

void SessionAssistant::OnClockWarning() { AudioAssistant::TryShot("TimeGameTimer"); }

void SessionAssistant::OnPause(bool pause) { pause ? SlotGravity::Pause() : SlotGravity::Resume(); }

// Sums over the modifiers of the flea contest, and gives 0 when there are none.
uint32_t SessionAssistant::FleaCollected() const {
  uint32_t fleas = 0;
  for (const Ref<IM3Modifier>& modifier : m3_modifiers) {
    if (modifier->IsForContestType(EnumContestType::FLEA)) fleas += modifier->collected_fleas();
  }
  return fleas;
}

void SessionAssistant::UseUpLimit() {
  // Adding the negative of what is left lands on zero: with 7 moves left this adds -7.
  limitation->AddMoves(-limitation->LeftMoves());
  limitation->AddTime(-limitation->LeftTime());
}

void SessionAssistant::DebugPassLevel() {
  // The limit goes first and the goals are forced in the same call, so when LimitationCheckRoutine
  // next looks it finds both, and OnLimitationIsReached returns without offering more moves.
  UseUpLimit();
  goals->ForceReach();
}

void SessionAssistant::DebugFailLevel() {
  UseUpLimit();
  goals->ForceFail();
}

}  // namespace mochi
