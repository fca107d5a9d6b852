/*
 * Takes a level from its token to the first move. WaitForLoadingDone publishes the profile and
 * waits, BuildLevel makes the field and the session with input off, and StartLevelRoutine then
 * lifts the curtain, shows the opening windows one after another and turns input on. The steps
 * share the static main objects of the session, field and control, which must exist before the
 * build. A tip, where the level has one, comes last.
 */
#include "m3/flow/start/match_three_starter.h"

#include "app/g.h"
#include "core/scene/hierarchy.h"
#include "engine/ui/rect_transform.h"
#include "home/hud/tutorial_arrow_manager.h"
#include "m3/core/control/control_assistant.h"
#include "m3/core/field/field_assistant.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/session/session_assistant.h"
#include "m3/core/settings/config.h"
#include "m3/flow/camera/game_camera.h"
#include "m3/flow/goals/goal_window.h"
#include "m3/flow/hud/cpanel.h"
#include "m3/flow/hud/hard_level_field_applicator.h"
#include "m3/flow/hud/m3_tutorial_helper.h"
#include "m3/flow/levels/match_three_play_token.h"
#include "m3/flow/windows/in_level_windows.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"

namespace mochi {

REGISTER_COMPONENT(MatchThreeStarter);
REGISTER_COMPONENT(MatchThreeLocalization);

void MatchThreeStarter::Describe(Description<MatchThreeStarter>& d) {
  d.Field("hard_level_field_applicator", &MatchThreeStarter::hard_level_field_applicator_).Required();
  d.Field("tutorial_helper", &MatchThreeStarter::tutorial_helper_).Required();
}

void MatchThreeStarter::OnDestroy() {
  // A newer starter may have taken root by the time an older one is destroyed. Clearing just its
  // own entry keeps the newer one reachable.
  if (root == object()) root = nullptr;
}

void MatchThreeStarter::ShowPet() { SceneObjectExtensions::GetChildRecursive(root, "pet_container")->SetActive(true); }

Routine MatchThreeStarter::WaitForLoadingDone(Ref<MatchThreePlayToken> token,
                                              std::function<Routine()> on_just_before_start) {
  Log::Debug(Format("Start loading {0}...", token->ToString()));
  // Set before the build, since code outside this class, such as the no-moves window, reads the
  // current level from here.
  LevelProfile::main = token->profile;
  // This wait comes on top of the build time, so the curtain stays up for at least LOADING_DELAY
  // seconds after it.
  co_await WaitSeconds(LOADING_DELAY);
  co_await StartLevelRoutine(token, on_just_before_start);
}

Routine MatchThreeStarter::BuildLevel(Ref<MatchThreePlayToken> token) {
  co_await WaitWhile([] { return CPanel::uiAnimation > 0; });
  const Ref<SessionAssistant> session = SessionAssistant::main;
  // Input stays off when this routine ends. StartLevelRoutine turns it on after its windows have
  // closed, and another caller of BuildLevel has to do so itself.
  ControlAssistant::main->set_enabled(false);
  // CreateField is awaited and may span frames, so the session is disabled until its field is
  // ready, then enabled just before StartSession.
  session->set_enabled(false);
  session->PrepareStart(token->profile);
  co_await FieldAssistant::main->CreateField(token->profile, token->IsLevelHard());

  hard_level_field_applicator_->set_is_level_hard(token->IsLevelHard());
  session->set_enabled(true);
  session->StartSession(token->profile, token);
  GameCamera::main->owner().set_position({0, 0, -10});
  tutorial_helper_->Init();
}

Routine MatchThreeStarter::StartLevelRoutine(Ref<MatchThreePlayToken> token,
                                             std::function<Routine()> on_just_before_start) {
  co_await BuildLevel(token);
  // The function is optional: with an empty one the goal window follows the build directly.
  if (on_just_before_start) co_await on_just_before_start();

  G::windows->ShowWindow<GoalWindow>(SessionAssistant::main->goals->goals, token->IsLevelHard());
  co_await G::windows->WaitForWindowClose<GoalWindow>();
  // The time notice waits for the goal window to close, so the two are not open together.
  if (token->profile->limitation == EnumLevelLimitation::Time) {
    G::windows->ShowWindow<TimeAttentionWindow>();
    co_await G::windows->WaitForWindowClose<TimeAttentionWindow>();
  }
  // Input comes on before the tip is shown, so the tip does not hold up the first move.
  ControlAssistant::main->set_enabled(true);
  ShowLevelTip(token->profile->level, token->marketing_group);
}

void MatchThreeStarter::ShowLevelTip(int level_id, EnumMarketingGroup group) {
  const auto tip = ConfigExtensions::GetLevelTip(Config::instance(), level_id, group);
  if (!tip) return;
  const Ref<TipWindow> window = G::windows->GetOrCreateWindow<TipWindow>();
  // Stays at its initial value when the tip has no arrow or the helper finds no target. Otherwise
  // it is the target's box, which the tip window keeps clear of.
  Rect pointed_at{};
  if (const ConfTipArrow arrow = tip->arrow; arrow.target != EnumTipM3Target::NONE) {
    const Ref<TutorialArrowManager> arrows = G::windows->GetArrowManager();
    const Ref<RectTransform> target = tutorial_helper_->GetTargetForArrow(arrow.target);
    if (target) pointed_at = target->screen_rect();
    // Both subscriptions come before Show, so the arrow is ready to appear with the window and to
    // go with it.
    window->on_close.Subscribe(this, [arrows] { arrows->HideArrow(); });
    window->on_show.Subscribe(
        this, [arrows, target, arrow] { arrows->SetArrow(target, {arrow.pos.x, arrow.pos.y}, arrow.angle); });
  }
  window->Show(*tip, pointed_at);
}

void MatchThreeLocalization::OnCreate() {
  const std::string limits = "UI/Container/Field/Portrait/TopBar/TargetPanel/LimitationPanel/";
  SetChildText(limits + "MovesCounter/MovesTitle", L::T("Moves"));
  SetChildText(limits + "Timer/TimerTitle", L::T("Timer"));
  SetChildText("UI/Container/Booster/TopBar/Cancel/Text", L::T("Cancel"));
}

}  // namespace mochi
