/*
 * Leads the player through parts of the home HUD: sharing, the photo studio, the dress store, a
 * later quest task and the way to the second home. The routines mostly wait for the home screen,
 * quiet the room, then point an arrow and a hint at one button and sleep until the player has
 * acted. All but ReadingCornerStep hold a save transaction while they lead, so that a tour broken
 * off halfway is not written. HomeButtonStep splits its way into smaller routines that pass the
 * same arrow and hint along.
 */
#include "quests/tutorial/steps/hud_steps.h"

#include "analytics/analytics.h"
#include "analytics/share/share_window.h"
#include "app/commands/command_queue.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "economy/dress_store/dress_store_window.h"
#include "economy/photo_studio/photo_studio_windows.h"
#include "economy/purchases/checkout_button_view.h"
#include "economy/rewards/rewards.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "home/hud/hint_manager.h"
#include "home/hud/home_quest_manager.h"
#include "home/hud/hud_buttons.h"
#include "home/hud/in_room_hud.h"
#include "home/hud/play_button.h"
#include "home/hud/tutorial_arrow_manager.h"
#include "home/input/room_control_modes.h"
#include "home/screen/in_room_screen.h"
#include "home/selection/select_room_window.h"
#include "quests/quest_line/quest_manager.h"
#include "quests/tutorial/steps/step_kit.h"
#include "quests/tutorial/tutorial_manager.h"
#include "quests/tutorial/tutorial_utils.h"
#include "ui/screens/screen_manager.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

using namespace TutorialStepKit;

// The HUD buttons that a step switches off while it leads elsewhere. Only those of the HUD of the moment.
void SetHudButtonsEnabled(bool play, bool quest, bool dress, bool find_mochi, bool settings, bool share) {
  // The photo studio and home buttons are not among the flags and keep their state; the dress
  // button may be absent and is then skipped. Without a HUD the call does nothing, so switching
  // the buttons back on has to wait until the player is home again.
  const Ref<InRoomHUD> hud = InRoomHUD::GetHUD();
  if (!hud) return;
  hud->GetPlayButton()->SetActive(play);
  SetButtonEnabled(hud->GetQuestButton(), quest);
  if (hud->GetDressButton()) SetButtonEnabled(hud->GetDressButton()->GetComponent<Button>(), dress);
  SetButtonEnabled(hud->GetFindMochiButton(), find_mochi);
  SetButtonEnabled(hud->GetSettingsButton(), settings);
  SetButtonEnabled(hud->GetShareButton(), share);
}

constexpr char kFirstRoom[] = "@home/01_home/01_room";
constexpr char kSecondHomeRoom[] = "@home/02_home/01_room";

}  // namespace

Routine ShareButtonStep::Run() {
  co_await TutorialUtils::WaitForHome();
  const Ref<InRoomHUD> hud = InRoomHUD::GetHUD();
  hud->GetPlayButton()->SetActive(false);
  SetButtonEnabled(hud->GetFindMochiButton(), false);
  QuietRoom();
  SemaphoreCapture transaction = GameState::BeginTransaction();
  // Runs whichever way the routine ends, so that saving is not left held. It is declared after the
  // capture it refers to and is therefore destroyed before it.
  const ScopeExit release([&transaction] { transaction.Dispose(); });
  const Ref<TutorialManager> tutorial = G::engine->tutorial_manager;
  co_await tutorial->SetHudState(EnumTutorialHudState::SHARE_BUTTON);

  tutorial->set_is_share_hidden(false);
  co_await TutorialUtils::WaitForSeconds(2);
  const Ref<HintManager> hint = Hint();
  const Ref<TutorialArrowManager> arrow = Arrow();
  const Ref<Button> share = InRoomHUD::GetHUD()->GetShareButton();
  // The arrow stands at the offset from its target and the angle turns it back: {50, -50} at 135
  // is below and to the right, pointing up and left.
  arrow->SetArrow(RectOf(share), {50, -50}, 135);
  hint->ShowHint(Message("tutorial_share_button_1"));
  co_await TutorialUtils::WaitForClickOn(share);

  Analytics::SendTutorialEvent("share_button_click");
  arrow->HideArrow();
  hint->HideHint();
  co_await G::windows->WaitForWindowThenWaitForClose<ShareWindow>();
  Analytics::SendTutorialEvent("share_button_complete");
  hint->HideHint();
  // The reward is granted while the transaction is still held, so it is not written before the
  // step is through.
  co_await G::engine->rewards->GrantWithWindow(tutorial->conf_tutorial().reward_for_share);

  transaction.Dispose();
  // The HUD is fetched anew, since the one from the start may be gone after the share window and
  // the reward.
  if (const Ref<InRoomHUD> now = InRoomHUD::GetHUD()) now->GetPlayButton()->SetActive(true);
  G::game->SetControlMode(New<LookAroundHomeControlMode>());
}

Routine PhotoStudioStep::Run() {
  co_await TutorialUtils::WaitForHome();
  // All six are off, which leaves the photo studio button, not covered by this call, as the way
  // on.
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
  // The window takes no input while the hints explain its buttons. The scope exit gives input back
  // if the routine ends early, and checks the group because the window may be gone by then.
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
  // Input has to come back before the wait for home, or the player could not leave the studio by
  // its window. The transaction ends here too, so that free play in the studio is not held back
  // from saving.
  group->interactable = true;
  transaction.Dispose();

  co_await TutorialUtils::WaitForHome();
  SetHudButtonsEnabled(true, true, true, true, true, true);
}

Routine UnlockDressStep::Run() {
  co_await TutorialUtils::WaitForHome();
  // A player whose quest line is already past task 600 gets no task hint.
  if (G::engine->quest_manager->current_task()->id <= 600) {
    InRoomHUD::GetHUD()->GetPlayButton()->SetActive(false);
    ShowTaskHint();
    InRoomHUD::GetHUD()->GetPlayButton()->SetActive(true);
  }
  co_await TutorialUtils::WaitForQuestTaskEnd(600);
  // Paws won ahead pay the next task straight after; its batch would take the HUD back and point Granny's arrow at
  // the play button, over the dress arrow.
  const Ref<QuestManager> quests = G::engine->quest_manager;
  // The flag is true from the wait for a quiet moment until the batch completes; the empty queue
  // also rules out commands that others have added.
  co_await WaitUntil([quests] { return !quests->is_awaiting_task_processing() && quests->command_queue->IsEmpty(); });

  QuietRoom();
  SetHudButtonsEnabled(false, false, true, false, false, false);
  // Taken only after the waits above, so quest progress made during them is not held back by this
  // step.
  SemaphoreCapture transaction = GameState::BeginTransaction();
  const ScopeExit release([&transaction] { transaction.Dispose(); });
  co_await G::engine->tutorial_manager->SetHudState(EnumTutorialHudState::DRESS_BUTTON);

  const Ref<HintManager> hint = Hint();
  const Ref<TutorialArrowManager> arrow = Arrow();
  const Ref<Button> dress = InRoomHUD::GetHUD()->GetDressButton()->GetComponent<Button>();
  hint->ShowHint(Message("tutorial_unlock_dress_1"));
  arrow->SetArrow(RectOf(dress), {50, 50}, -135);  // From above: the button is at the bottom edge.
  co_await TutorialUtils::WaitForClickOn(dress);
  Analytics::SendTutorialEvent("unlock_dress_click_on_dress_button");
  hint->HideHint();
  arrow->HideArrow();
  co_await G::windows->WaitForWindow<DressStoreWindow>();

  const Ref<DressStoreWindow> store = G::windows->GetWindow<DressStoreWindow>();
  // The player is kept in the store until the purchase: closing is switched off here, and the
  // close button comes back after the click on the buy button.
  store->DisableCloseFeature();
  hint->ShowHint(Message("tutorial_unlock_dress_2"));
  co_await WaitUntil([store] { return store->GetButtonView()->is_button_active(); });
  hint->HideHint();
  arrow->SetArrow(store->GetButtonContainer(), {100, 50}, -135);
  co_await TutorialUtils::WaitForClickOn(store->GetBuyButton());
  Analytics::SendTutorialEvent("unlock_dress_click_on_buy");
  arrow->HideArrow();
  store->EnableCloseButton();
  arrow->SetArrow(RectOf(store->GetCloseButton()), {-20, -20}, 35);
  hint->ShowHint(Message("tutorial_unlock_dress_3"));
  co_await TutorialUtils::WaitForClickOn(store->GetCloseButton());
  hint->HideHint();
  arrow->HideArrow();
  co_await G::windows->WaitForWindowClose<DressStoreWindow>();

  Analytics::SendTutorialEvent("unlock_dress_complete");
  SetHudButtonsEnabled(true, true, true, true, true, true);
}

Routine ReadingCornerStep::Run() {
  co_await TutorialUtils::WaitForHome();
  // At least 1000, not exactly 1000: a line that has already moved on would otherwise keep the
  // step waiting. A pending screen switch also counts as not ready.
  co_await WaitUntil([] {
    const ScreenManager& screens = *G::engine->screen_manager;
    return screens.current_screen_id() == EnumGameScreen::IN_ROOM && !screens.have_switch_screen() &&
           G::engine->quest_manager->current_task()->id >= 1000;
  });
  ShowTaskHint();
  // The step holds no transaction of its own; the batch of the quest task opens one in
  // QuestManager.
  co_await TutorialUtils::WaitForQuestTaskEnd(1000);
}

// The home button is left alone, because it is the one the step points at next.
void HomeButtonStep::DisableButtons() {
  const Ref<InRoomHUD> hud = InRoomHUD::GetHUD();
  if (!hud) return;
  hud->GetPlayButton()->SetActive(false);
  SetButtonEnabled(hud->GetFindMochiButton(), false);
  if (hud->GetDressButton()) SetButtonEnabled(hud->GetDressButton()->GetComponent<Button>(), false);
  SetButtonEnabled(hud->GetPhotoStudioButton(), false);
  SetButtonEnabled(hud->GetSettingsButton(), false);
  SetButtonEnabled(hud->GetShareButton(), false);
}

Routine HomeButtonStep::Run() {
  co_await TutorialUtils::WaitForTaskPawsCollected(3000);
  co_await TutorialUtils::WaitForHome();
  DisableButtons();
  QuietRoom();
  const Ref<TutorialArrowManager> arrow = Arrow();
  const Ref<HintManager> hint = Hint();
  SemaphoreCapture transaction = GameState::BeginTransaction();
  const ScopeExit release([&transaction] { transaction.Dispose(); });

  Analytics::SendTutorialEvent("home_button_step_start");
  // The second leg goes by the button for the next home, so it has to start from the first one. A
  // player already in the first room skips the first leg.
  if (!G::game->IsSelectedRoomIs(kFirstRoom)) co_await GoToFirstHome(arrow, hint);
  Analytics::SendTutorialEvent("home_button_step_in_first_room");
  co_await GoToSecondHome(arrow, hint);
  Analytics::SendTutorialEvent("home_button_step_complete");
}

// Refs and strings are taken by value here and in the routines below: a coroutine keeps its own
// copies of such parameters while it is suspended, whereas a reference to a temporary would
// dangle.
Routine HomeButtonStep::GoToFirstHome(Ref<TutorialArrowManager> arrow_manager, Ref<HintManager> hint_manager) {
  co_await G::engine->tutorial_manager->SetHudState(EnumTutorialHudState::HOME_BUTTON);
  Analytics::SendTutorialEvent("home_button_show_button");
  co_await InHomeScreen(arrow_manager, hint_manager, "unlock_home_select_description_1");
  co_await G::windows->WaitForWindow<SelectRoomWindow>();
  Analytics::SendTutorialEvent("home_button_open_select_room_window");
  co_await InRoomSelectWindow(arrow_manager, kFirstRoom, false);
}

Routine HomeButtonStep::GoToSecondHome(Ref<TutorialArrowManager> arrow_manager, Ref<HintManager> hint_manager) {
  co_await G::engine->tutorial_manager->SetHudState(EnumTutorialHudState::HOME_BUTTON);
  // Needed again after the first leg, since the call reaches only the HUD of the moment and a room
  // change may have brought another.
  DisableButtons();
  G::game->SetControlMode(New<NoReactionControlMode>());
  co_await InHomeScreen(arrow_manager, hint_manager, "unlock_home_select_description_2");
  co_await G::windows->WaitForWindow<SelectRoomWindow>();
  Analytics::SendTutorialEvent("home_button_step_open_select_room_window_2");
  co_await InRoomSelectWindow(arrow_manager, kSecondHomeRoom, true);
  // Sent last, when the room is chosen and the player is home. QuestManager keeps a task that
  // waits for a tutorial event from running until that event comes.
  G::engine->tutorial_manager->DispatchTutorialEvent(EnumTutorialQuestEvent::AFTER_FIRST_M3);
}

Routine HomeButtonStep::InHomeScreen(Ref<TutorialArrowManager> arrow_manager, Ref<HintManager> hint_manager,
                                     std::string hint_name) {
  const Ref<Button> home = InRoomHUD::GetHUD()->GetHomeButton()->GetComponent<Button>();
  hint_manager->ShowHint(Message(hint_name));
  arrow_manager->SetArrow(RectOf(home), {50, 50}, -135);  // From above: the button is at the bottom edge.
  co_await TutorialUtils::WaitForClickOn(home);
  hint_manager->HideHint();
}

// Takes the player one home over and then to one room. With next_home true only the next button
// works and the arrow stands to its left, pointing right; with false only the previous button
// works and the arrow stands to its right, pointing left.
Routine HomeButtonStep::InRoomSelectWindow(Ref<TutorialArrowManager> arrow_manager, std::string room_strid,
                                           bool next_home) {
  const Ref<SelectRoomWindow> window = G::windows->GetOrCreateWindow<SelectRoomWindow>();
  // Going back from here would leave the step waiting on buttons that are gone, with saving held.
  SetButtonEnabled(window->GetBackButton(), false);
  const ScopeExit back_again([window] {
    if (window) SetButtonEnabled(window->GetBackButton(), true);
  });
  window->DisableAllRoomsExcept(room_strid);
  SetButtonEnabled(next_home ? window->GetPreviousHomeButton() : window->GetNextHomeButton(), false);
  const Ref<Button> target = next_home ? window->GetNextHomeButton() : window->GetPreviousHomeButton();
  if (next_home) {
    arrow_manager->SetArrow(RectOf(target), {-50, 0}, 0);
  } else {
    arrow_manager->SetArrow(RectOf(target), {50, 0}, 180);
  }
  co_await TutorialUtils::WaitForClickOn(target);
  // One click is enough; a second could carry the view past the home that holds the card.
  SetButtonEnabled(target, false);
  co_await InNecessaryRoomView(room_strid, window, arrow_manager);
}

// Returns only when the player is home again. The caller's scope exit waits for that, so the
// window's back button stays off during the move to the room.
Routine HomeButtonStep::InNecessaryRoomView(std::string room_strid, Ref<SelectRoomWindow> select_room,
                                            Ref<TutorialArrowManager> arrow_manager) {
  const Ref<Button> card = select_room->GetRoomWithProto(room_strid);
  // Below the card, pointing up at it.
  arrow_manager->SetArrow(RectOf(card), {0, -100}, 90);
  co_await TutorialUtils::WaitForClickOn(card);
  co_await TutorialUtils::WaitForHome();
}

}  // namespace mochi
