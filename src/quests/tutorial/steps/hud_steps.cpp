#include "quests/tutorial/steps/hud_steps.h"

#include "analytics/analytics.h"
#include "analytics/share/share_window.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "economy/photo_studio/photo_studio_windows.h"
#include "economy/rewards/rewards.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "home/hud/hint_manager.h"
#include "home/hud/hud_buttons.h"
#include "home/hud/in_room_hud.h"
#include "home/hud/play_button.h"
#include "home/hud/tutorial_arrow_manager.h"
#include "home/input/room_control_modes.h"
#include "quests/tutorial/steps/step_kit.h"
#include "quests/tutorial/tutorial_manager.h"
#include "quests/tutorial/tutorial_utils.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

using namespace TutorialStepKit;

// The HUD buttons that a step switches off while it leads elsewhere. Only those of the HUD of the moment.
void SetHudButtonsEnabled(bool play, bool quest, bool dress, bool find_mochi, bool settings, bool share) {
  const Ref<InRoomHUD> hud = InRoomHUD::GetHUD();
  if (!hud) return;
  hud->GetPlayButton()->SetActive(play);
  SetButtonEnabled(hud->GetQuestButton(), quest);
  if (hud->GetDressButton()) SetButtonEnabled(hud->GetDressButton()->GetComponent<Button>(), dress);
  SetButtonEnabled(hud->GetFindMochiButton(), find_mochi);
  SetButtonEnabled(hud->GetSettingsButton(), settings);
  SetButtonEnabled(hud->GetShareButton(), share);
}

}  // namespace

Routine ShareButtonStep::Run() {
  co_await TutorialUtils::WaitForHome();
  const Ref<InRoomHUD> hud = InRoomHUD::GetHUD();
  hud->GetPlayButton()->SetActive(false);
  SetButtonEnabled(hud->GetFindMochiButton(), false);
  QuietRoom();
  SemaphoreCapture transaction = GameState::BeginTransaction();
  const ScopeExit release([&transaction] { transaction.Dispose(); });
  const Ref<TutorialManager> tutorial = G::engine->tutorial_manager;
  co_await tutorial->SetHudState(EnumTutorialHudState::SHARE_BUTTON);

  tutorial->set_is_share_hidden(false);
  co_await TutorialUtils::WaitForSeconds(2);
  const Ref<HintManager> hint = Hint();
  const Ref<TutorialArrowManager> arrow = Arrow();
  const Ref<Button> share = InRoomHUD::GetHUD()->GetShareButton();
  arrow->SetArrow(RectOf(share), {50, -50}, 135);
  hint->ShowHint(Message("tutorial_share_button_1"));
  co_await TutorialUtils::WaitForClickOn(share);

  Analytics::SendTutorialEvent("share_button_click");
  arrow->HideArrow();
  hint->HideHint();
  co_await G::windows->WaitForWindowThenWaitForClose<ShareWindow>();
  Analytics::SendTutorialEvent("share_button_complete");
  hint->HideHint();
  co_await G::engine->rewards->GrantWithWindow(tutorial->conf_tutorial().reward_for_share);

  transaction.Dispose();
  if (const Ref<InRoomHUD> now = InRoomHUD::GetHUD()) now->GetPlayButton()->SetActive(true);
  G::game->SetControlMode(New<LookAroundHomeControlMode>());
}

Routine PhotoStudioStep::Run() {
  co_await TutorialUtils::WaitForHome();
  SetHudButtonsEnabled(false, false, false, false, false, false);
  QuietRoom();
  SemaphoreCapture transaction = GameState::BeginTransaction();
  const ScopeExit release([&transaction] { transaction.Dispose(); });
  co_await G::engine->tutorial_manager->SetHudState(EnumTutorialHudState::PHOTO_STUDIO_BUTTON);

  const Ref<HintManager> hint = Hint();
  const Ref<TutorialArrowManager> arrow = Arrow();
  arrow->SetArrow(RectOf(InRoomHUD::GetHUD()->GetPhotoStudioButton()), {50, 50}, -135);
  hint->ShowHint(Message("tutorial_photo_studio_1"));
  co_await TutorialUtils::WaitForPhotoStudioScreen();
  Analytics::SendTutorialEvent("photo_studio_moved_to_screen");
  co_await TutorialUtils::WaitForEndOfLoad();
  co_await G::windows->WaitForWindow<PhotoStudioWindow>();

  const Ref<PhotoStudioWindow> window = G::windows->GetWindow<PhotoStudioWindow>();
  const Ref<CanvasGroup> group = window->GetComponent<CanvasGroup>();
  group->interactable = false;
  const ScopeExit take_input([group] {
    if (group) group->interactable = true;
  });
  co_await WindowLayer::WaitForWindowStay(window);
  arrow->SetArrow(window->GetBackgroundButton(), {-50, -50}, 35);
  co_await hint->ShowHintAndWait(Message("tutorial_photo_studio_2"));
  arrow->SetArrow(window->GetStickerButton(), {-50, -50}, 35);
  co_await hint->ShowHintAndWait(Message("tutorial_photo_studio_3"));
  arrow->SetArrow(window->GetMaskButton(), {-50, -50}, 35);
  co_await hint->ShowHintAndWait(Message("tutorial_photo_studio_4"));
  arrow->HideArrow();
  co_await hint->ShowHintAndWait(Message("tutorial_photo_studio_5"));
  hint->HideHint();
  arrow->SetArrow(window->GetShareButton(), {50, 50}, -135);
  co_await TutorialUtils::WaitForSeconds(2);
  arrow->HideArrow();
  group->interactable = true;
  transaction.Dispose();

  co_await TutorialUtils::WaitForHome();
  SetHudButtonsEnabled(true, true, true, true, true, true);
}

}  // namespace mochi
