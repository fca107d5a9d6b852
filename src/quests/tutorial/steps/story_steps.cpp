/*
 * Each step waits for the room, sets which HUD buttons work, shows its hint and then waits for a
 * level, a window or the end of a quest task. The steps rely on one another through the HUD and
 * the tutorial manager's flags: a button hidden by one is shown by a later one, and the settings
 * flag set in SetNameStep is cleared in MouseQuestStep. Several hold a save transaction while they
 * run, so a game closed midway does not store a half-finished step. A step can also be resumed,
 * which is why some first check how far the player has come.
 */
#include "quests/tutorial/steps/story_steps.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "config/game_settings.h"
#include "economy/rewards/rewards.h"
#include "engine/ui/controls/button.h"
#include "home/camera/camera_states.h"
#include "home/covers/covered_decor.h"
#include "home/covers/location_covered_decors.h"
#include "home/hud/hint_manager.h"
#include "home/hud/home_quest_manager.h"
#include "home/hud/in_room_hud.h"
#include "home/hud/play_button.h"
#include "home/hud/tutorial_arrow_manager.h"
#include "home/rooms/location.h"
#include "home/rooms/location_manager.h"
#include "home/screen/in_room_screen.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/windows/start_game_window.h"
#include "quests/quest_line/quest_manager.h"
#include "quests/tutorial/steps/step_kit.h"
#include "quests/tutorial/tutorial_manager.h"
#include "quests/tutorial/tutorial_utils.h"
#include "quests/windows/name_window.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"
#include "ui/windows/settings_window.h"

namespace mochi {
namespace {

using namespace TutorialStepKit;

// Needs the room's HUD to exist, so call it only after WaitForHome.
Ref<PlayButton> Play() { return InRoomHUD::GetHUD()->GetPlayButton(); }

// The camera turns to the cover while the step goes on; a room without it is left as it is.
void FocusOnCover(std::string_view name) {
  // Looks the cover up in the current room only. The focus is started as a separate routine, so
  // the caller can show its prompt without waiting for the camera.
  const Ref<Location> location = G::engine->location_manager->GetCurrent();
  if (!location) return;
  const Ref<CoveredDecor> cover = location->covered_decors->GetCoveredDecor(name);
  if (!cover) return;
  G::engine->StartRoutine(FocusOnPointCameraInRoomCameraState::FocusOn(cover->owner().position()));
}

}  // namespace

Routine SetNameStep::Run() {
  const Ref<TutorialManager> tutorial = G::engine->tutorial_manager;
  // The flags are set before the first wait, so they already hold when the room appears.
  // MouseQuestStep clears the first and M3BombsStep the second.
  tutorial->set_is_m3_settings_hidden(true);
  tutorial->set_is_m3_rainbow_disabled(true);
  tutorial->set_is_share_hidden(true);
  // Marks the flags as unsaved, so that the SaveIfNeeded below writes them along with the
  // adoption.
  GameState::MarkNeedSave();
  co_await TutorialUtils::WaitForHome();

  // The adoption that brought the player home is stored before saving is held: a game closed at the name window
  // starts in the room again, and not at the shelter.
  GameState::SaveIfNeeded();
  const Ref<HintManager> hint = Hint();
  QuietRoom();
  // Must follow SaveIfNeeded: from here on saving is held until the name is set.
  SemaphoreCapture transaction = GameState::BeginTransaction();
  const ScopeExit release([&transaction] { transaction.Dispose(); });
  co_await hint->ShowHintAndWait(Message("tutorial_set_name_1"));
  co_await hint->ShowHintAndWait(Message("tutorial_set_name_2"));
  hint->HideHint();

  const Ref<NameWindow> window = G::windows->GetOrCreateWindow<NameWindow>();
  const std::vector<ConfLocalizedString>& names = G::engine->settings->default_player_names;
  // With an empty list there is nothing to pick from, and the window opens without a suggested
  // name.
  if (!names.empty()) window->SetDefaultName(names[Random::Int(0, static_cast<int32_t>(names.size()))].str());
  window->SetTitle(L::T("Introduce yourself"));
  // Subscribed before the window is shown, so the name is stored as soon as the player confirms
  // it. Closing is disabled as well, so the player cannot skip the window.
  window->on_success.Subscribe(window, [](const std::string& name) { G::engine->player->SetupName(name); });
  window->DisableCloseFeature();
  window->Show();
  Analytics::SendTutorialEvent("set_name_show_window");
  co_await G::windows->WaitForWindowClose<NameWindow>();

  // Released by hand as soon as the window has closed, so the name can be saved before the
  // completion event is sent. The ScopeExit covers the earlier exits.
  transaction.Dispose();
  Analytics::SendTutorialEvent("set_name_complete");
}

Routine SetCatNameQuestStep::Run() {
  co_await TutorialUtils::WaitForHome();
  // A copy saved by the naming task's own batch resumes here with that task behind it: nothing is left to ask.
  if (G::engine->quest_manager->current_task()->wait_for_event != EnumTutorialQuestEvent::AFTER_FIRST_M3) co_return;

  QuietRoom();
  // With play and the find-pet button out of reach, the quest button shown below is what the
  // player is led to.
  const Ref<InRoomHUD> hud = InRoomHUD::GetHUD();
  hud->GetPlayButton()->SetActive(false);
  SetButtonEnabled(hud->GetFindMochiButton(), false);
  SemaphoreCapture transaction = GameState::BeginTransaction();
  const ScopeExit release([&transaction] { transaction.Dispose(); });

  const Ref<TutorialManager> tutorial = G::engine->tutorial_manager;
  const Ref<HintManager> hint = Hint();
  co_await hint->ShowHintAndWait(Message("tutorial_first_quest_1"));
  hint->HideHint();
  co_await tutorial->SetHudState(EnumTutorialHudState::QUEST_BUTTON);
  co_await TutorialUtils::WaitForSeconds(2);
  // This is the event that the current task waits for, as checked above, and it leads to the name
  // window awaited next. Without it the step would wait for good.
  tutorial->DispatchTutorialEvent(EnumTutorialQuestEvent::AFTER_FIRST_M3);
  co_await G::windows->WaitForWindowThenWaitForClose<NameWindow>();

  Analytics::SendTutorialEvent("set_cat_name");
  co_await hint->ShowHintAndWait(Message("tutorial_first_quest_2"));
  co_await hint->HideHintAndWait();
  // The reward is granted before the gold indicator is revealed, so the indicator first appears
  // with the gold already in it.
  co_await G::engine->rewards->GrantWithWindow(tutorial->conf_tutorial().reward_for_cat_name);
  co_await tutorial->SetHudState(EnumTutorialHudState::GOLD_INDICATOR);
  co_await TutorialUtils::WaitForSeconds(1);
  co_await hint->ShowHintAndWait(Message("tutorial_first_quest_3"));
  hint->HideHint();
}

Routine SofaUncoverStep::Run() {
  co_await TutorialUtils::WaitForHome();
  QuietRoom();
  // Set again here although the naming step did the same, because a resumed game can start
  // directly at this step.
  SetButtonEnabled(InRoomHUD::GetHUD()->GetFindMochiButton(), false);
  Play()->SetActive(false);
  SemaphoreCapture transaction = GameState::BeginTransaction();
  const ScopeExit release([&transaction] { transaction.Dispose(); });

  ShowTaskHint();
  const Ref<PlayButton> play = Play();
  play->StartAnimation();
  // The hint, the animation and the button come together, after the button was hidden above, so
  // the player sees one prompt.
  play->SetActive(true);
  FocusOnCover("dustsheet_sofa");
  co_await TutorialUtils::WaitForClickOn(play->GetButton());
  co_await G::windows->WaitForWindow<StartGameWindow>();
  // Once the start window is open it cannot be closed, so the only way on is into the level.
  G::windows->GetWindow<StartGameWindow>()->DisableCloseFeature();
  // The transaction spans the level and the quest task after it, so saving stays held until the
  // sofa's task has ended.
  co_await TutorialUtils::WaitForCompleteLevel(1);
  co_await TutorialUtils::WaitForQuestTaskEnd(200);
}

// Unlike the sofa step, this neither quiets the room nor waits for the play button: the player
// finds the way to the level alone, and only the end of the task matters.
Routine CageUncoverStep::Run() {
  co_await TutorialUtils::WaitForHome();
  Play()->SetActive(false);
  SemaphoreCapture transaction = GameState::BeginTransaction();
  const ScopeExit release([&transaction] { transaction.Dispose(); });
  FocusOnCover("dustsheet_cage");
  ShowTaskHint();
  Play()->SetActive(true);
  Play()->StartAnimation();
  co_await TutorialUtils::WaitForQuestTaskEnd(300);
}

Routine WallAndFloorRepairStep::Run() {
  co_await TutorialUtils::WaitForHome();
  Play()->SetActive(true);
  ShowTaskHint();
  co_await TutorialUtils::WaitForQuestTaskEnd(400);
  // The task may end while the room's HUD is not there, so it is checked before use.
  if (const Ref<InRoomHUD> hud = InRoomHUD::GetHUD()) hud->GetPlayButton()->SetActive(false);
}

// The settings lesson comes first, and the task's end is awaited even when that lesson is skipped.
Routine MouseQuestStep::Run() {
  co_await TutorialUtils::WaitForHome();
  co_await ShowSettingsButton();
  co_await TutorialUtils::WaitForQuestTaskEnd(500);
}

Routine MouseQuestStep::ShowSettingsButton() {
  const Ref<TutorialManager> tutorial = G::engine->tutorial_manager;
  // At level 5 or above the lesson is over; at 4 or below it goes on and waits for the fourth
  // level.
  if (G::engine->m3->CurrentMainLevel() > 4) {
    // Resumed after the lesson's level: without this the level's settings button would stay hidden for good.
    tutorial->set_is_m3_settings_hidden(false);
    co_return;
  }
  ShowTaskHint();
  co_await TutorialUtils::WaitForCompleteLevel(4);
  co_await TutorialUtils::WaitForHome();

  QuietRoom();
  // Fetched only after the return home, since the level in between replaces the screen.
  const Ref<InRoomHUD> hud = InRoomHUD::GetHUD();
  hud->GetPlayButton()->SetActive(false);
  SetButtonEnabled(hud->GetFindMochiButton(), false);
  SetButtonEnabled(hud->GetShareButton(), false);
  co_await TutorialUtils::WaitForQuestHint();
  co_await tutorial->SetHudState(EnumTutorialHudState::SETTINGS_BUTTON);
  // Cleared as soon as the button is revealed, not after the tap, so a player who stops here still
  // has settings in the levels.
  tutorial->set_is_m3_settings_hidden(false);
  co_await TutorialUtils::WaitForSeconds(2);

  const Ref<Button> settings = InRoomHUD::GetHUD()->GetSettingsButton();
  const Ref<TutorialArrowManager> arrow = Arrow();
  const Ref<HintManager> hint = Hint();
  arrow->SetArrow(RectOf(settings), {-50, -50}, 45);  // From below on its left: the button is at the edge.
  hint->ShowHint(Message("tutorial_mouse_quest_1"));
  co_await TutorialUtils::WaitForClickOn(settings);
  Analytics::SendTutorialEvent("mouse_quest_click_on_settings");
  hint->HideHint();
  arrow->HideArrow();
  co_await G::windows->WaitForWindowThenWaitForClose<SettingsWindow>();
  // Other screens may have opened from the settings, so the HUD is looked up again and the play
  // button is brought back only if it is there.
  if (const Ref<InRoomHUD> now = InRoomHUD::GetHUD()) {
    now->GetPlayButton()->SetActive(true);
    now->GetPlayButton()->StartAnimation();
  }
}

}  // namespace mochi
