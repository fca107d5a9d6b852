/*
 * Each step is a coroutine that waits for a screen, a window or a tap, changes the HUD and waits
 * again. The three booster steps share RunLesson, which checks the level and the stock, holds
 * saving and starts TeachOnBoard as a routine of its own; DataOf and ButtonOf supply what differs
 * between boosters. InfiniteLivesStep and M3BombsStep share VisitPet, and the second gives back
 * the buttons that the first leaves off. Transactions, slot locks and the lesson's flags are tied
 * to a ScopeExit, so leaving a coroutine early returns them too.
 */
#include "quests/tutorial/steps/m3_steps.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "app/stocks/stocks.h"
#include "config/stocks.h"
#include "config/store/extensible_configs.h"
#include "engine/ui/controls/button.h"
#include "home/hud/hint_manager.h"
#include "home/hud/home_quest_manager.h"
#include "home/hud/in_room_hud.h"
#include "home/hud/play_button.h"
#include "home/hud/tutorial_arrow_manager.h"
#include "home/screen/in_room_screen.h"
#include "m3/core/field/field.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/goals/goal_window.h"
#include "m3/flow/hud/m3_tutorial_helper.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/windows/in_level_windows.h"
#include "m3/flow/windows/start_game_window.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/cells/slot_locks.h"
#include "pet/care/pet_window.h"
#include "quests/daily/daily_quest.h"
#include "quests/daily/daily_quest_manager.h"
#include "quests/tutorial/steps/step_kit.h"
#include "quests/tutorial/tutorial_manager.h"
#include "quests/tutorial/tutorial_utils.h"
#include "ui/window_layer.h"
#include "ui/windows/splash_notices.h"

namespace mochi {
namespace {

using namespace TutorialStepKit;

// Read afresh on each call, so the waits and loops below notice a level won in the meantime. It is
// 0 until the first level is won.
uint32_t CurrentMainLevel() { return G::engine->m3->CurrentMainLevel(); }

// Selects the row in DataOf, the button in ButtonOf and the paw's extra tap in TeachOnBoard. A new
// value needs a case in both switches.
enum class Lesson { Hammer, SpinningTop, Paw };

struct LessonData {
  const char* booster;
  const char* start_event;
  const char* clicked_event;
  const char* complete_event;
  const char* first_text;
  const char* second_text;  // Empty for the paw, whose tip closes after the click.
  // The cell that the booster is finally used on. TeachOnBoard leaves the lesson out if the field
  // has no slot there.
  int2 target;
  int2 source;  // The paw's only.
};

// The config names do not match the lesson names: the hammer is looked up as "spoon", the spinning
// top as "finger" and the paw as "hand". The throw is reached only by a value outside the enum.
LessonData DataOf(Lesson lesson) {
  switch (lesson) {
    case Lesson::Hammer:
      return {"@match_three/boosters/spoon",
              "hammer_booster_start",
              "hammer_booster_start_clicked_on_button",
              "hammer_booster_complete",
              "tutorial_hammer_booster_1",
              "tutorial_hammer_booster_2",
              {3, 4},
              {}};
    case Lesson::SpinningTop:
      return {"@match_three/boosters/finger",
              "spinning_top_booster_start",
              "spinning_top_booster_clicked_on_button",
              "spinning_top_booster_complete",
              "tutorial_spinning_top_booster_1",
              "tutorial_spinning_top_booster_2",
              {4, 4},
              {}};
    // The paw takes two taps, first on the source {3, 7} and then on the target {3, 0}. The event
    // between them is sent by TeachOnBoard itself and has no field here.
    case Lesson::Paw:
      return {"@match_three/boosters/hand",
              "paw_booster_start",
              "paw_booster_clicked_on_button",
              "paw_booster_complete",
              "tutorial_paw_booster_1",
              "",
              {3, 0},
              {3, 7}};
  }
  throw std::invalid_argument("lesson");
}

// The buttons belong to the level's HUD, so the helper has to come from the running level.
// TeachOnBoard dereferences the result through RectOf, so a lesson without a case here must not
// get that far.
Ref<Button> ButtonOf(const M3TutorialHelper& helper, Lesson lesson) {
  switch (lesson) {
    case Lesson::Hammer: return helper.GetHammerButton();
    case Lesson::SpinningTop: return helper.GetSpinningTopButton();
    case Lesson::Paw: return helper.GetPawButton();
  }
  return nullptr;
}

// The lesson's part on the board, from the goal window to the booster's work.
Routine TeachOnBoard(Lesson lesson, LessonData data) {
  const Ref<TutorialManager> tutorial = G::engine->tutorial_manager;
  Analytics::SendTutorialEvent(data.start_event);
  tutorial->m3_hints_disabled = true;
  tutorial->m3_disable_booster_off_on_tap = true;
  // Covers the early return below and a lesson stopped from outside. The manager is captured by
  // value, so the flags can be cleared whatever else in the frame is already gone.
  ScopeExit flags_off([tutorial] {
    tutorial->m3_hints_disabled = false;
    tutorial->m3_disable_booster_off_on_tap = false;
  });

  const Ref<M3TutorialHelper> helper = TutorialUtils::GetM3Helper();
  helper->DisableAllBoosterButtons();
  const Ref<Field> field = SessionAssistant::main->field;
  const Ref<Slot> target = field->GetSlot(data.target);
  const Ref<Slot> source = lesson == Lesson::Paw ? field->GetSlot(data.source) : nullptr;
  if (!target || (lesson == Lesson::Paw && !source)) {
    // Waiting for a tap on a cell that is not there would hold the save back for good.
    helper->EnableAllBoosterButtons();
    co_return Log::Errorf("The lesson of {0} finds no cell to teach on, and is left out", data.booster);
  }
  // The goal window covers the start of the level, so the locks, the tip and the arrow come only
  // after it has closed.
  co_await G::windows->WaitForWindowThenWaitForClose<GoalWindow>();

  // From here to the last tap the board accepts only the lesson's move: swaps are off on all
  // slots, and the booster works on the target alone or, for the paw, on source and target.
  DisposableCollection swap_lock = helper->DisableInputOnAllSlots();
  DisposableCollection booster_lock = lesson == Lesson::Paw ? helper->DisableBoosterApplyOnSlotsExcept(source, target)
                                                            : helper->DisableBoosterApplyOnSlotsExcept(target);
  // Stays empty for the other two boosters. For the paw it keeps the target locked until the
  // source has been tapped, which forces the order of the two taps.
  Disposable target_lock;
  if (lesson == Lesson::Paw) target_lock = SlotBoosterLock(target);
  const Ref<TutorialArrowManager> arrow = Arrow();
  const Ref<TipWindow> tip = G::windows->GetOrCreateWindow<TipWindow>();
  // Captures the locks by reference, so it must be declared after them: locals are destroyed in
  // reverse order, and this runs while they still exist. After a completed lesson it disposes of
  // them a second time, which therefore has to do nothing.
  const ScopeExit release([&swap_lock, &booster_lock, &target_lock, arrow, tip] {
    target_lock.Dispose();
    booster_lock.Dispose();
    swap_lock.Dispose();
    arrow->HideArrow();
    if (tip && tip->IsVisible()) tip->Close();
  });

  // Without a cancel button, and with closing on tap turned off, the player cannot drop the
  // booster or lose the instruction halfway through.
  helper->DisableBoosterCancelButton();
  tip->DisableCloseOnTap();
  const Ref<Button> button = ButtonOf(*helper, lesson);
  tip->Show(MessageText(data.first_text), RectOf(button)->screen_rect());  // Clear of the button to tap.
  if (lesson == Lesson::Paw) {
    arrow->SetArrow(RectOf(button), {-50, 50}, -35);
  } else {
    arrow->SetArrow(RectOf(button), {-50, -50}, 35);
  }
  // All booster buttons were disabled above, so this leaves the taught one as the only one that
  // can be tapped.
  button->set_enabled(true);
  co_await TutorialUtils::WaitForClickOn(button);

  Analytics::SendTutorialEvent(data.clicked_event);
  arrow->HideArrow();
  // Slots live on the board and the arrow on the canvas, so the slot's position is converted
  // first. The offsets then put the arrow beside the cell: a point at {200, 300} gives {170, 270}
  // with the angle 35, or {170, 330} with -35 for the paw's target.
  const Vec3 target_point = helper->GetCanvasPointForSlot(target);
  if (lesson == Lesson::Paw) {
    tip->Close();
    const Vec3 source_point = helper->GetCanvasPointForSlot(source) + Vec3{-30, -30, 0};
    arrow->SetArrow(helper->GetUIRoot(), {source_point.x, source_point.y}, 35);
    co_await helper->WaitForTapOnSlot(source);
    Analytics::SendTutorialEvent("paw_booster_tap_on_slot");
    // Must come before the wait for the tap on the target, which is locked until now.
    target_lock.Dispose();
    const Vec3 point = target_point + Vec3{-30, 30, 0};
    arrow->SetArrow(helper->GetUIRoot(), {point.x, point.y}, -35);
  } else {
    tip->SetText(MessageText(data.second_text));
    const Vec3 point = target_point + Vec3{-30, -30, 0};
    arrow->SetArrow(helper->GetUIRoot(), {point.x, point.y}, 35);
  }
  co_await helper->WaitForTapOnSlot(target);

  Analytics::SendTutorialEvent(data.complete_event);
  arrow->HideArrow();
  if (tip->IsVisible()) tip->Close();
  // The taps are done, so the board is released before the booster's effect has played out; the
  // booster buttons stay off until it ends.
  booster_lock.Dispose();
  swap_lock.Dispose();
  co_await helper->WaitForBoosterApplyEnd();

  helper->EnableAllBoosterButtons();
  flags_off.RunNow();  // Before the cancel button is back, so that it never shows while the lesson still holds.
  helper->EnableBoosterCancelButton();
}

// The step outlives several levels: it waits for the unlocking level, teaches in it and returns
// once the player is home again. Nothing is held until the checks have passed, so a skipped lesson
// has nothing to give back.
Routine RunLesson(Lesson lesson) {
  const LessonData data = DataOf(lesson);
  co_await TutorialUtils::WaitForHome();
  const auto conf = Engine::conf().Get<ProtoBooster>(data.booster);
  const uint32_t level_from = conf->condition.level_from;
  // The unlocking level comes from the booster's config, not from this code.
  co_await WaitUntil([level_from] { return CurrentMainLevel() >= level_from; });
  if (lesson == Lesson::Hammer) {
    // The hammer's lesson also waits for the quest task 1100 to end. The other two only make sure
    // that the player is home again, since the wait above can end elsewhere.
    co_await TutorialUtils::WaitForQuestTaskEnd(1100);
  } else {
    co_await TutorialUtils::WaitForHome();
  }
  // With level_from 12, the lesson runs only if the player is still at 12 and holds the booster.
  // At 13, or with none in stock, the step ends at once and counts as done.
  if (G::engine->stocks->GetAmount(conf->id) == 0 || CurrentMainLevel() > level_from) co_return;

  // Saving is held from before the level until the player is home, so a half-taught lesson is not
  // stored.
  SemaphoreCapture transaction = GameState::BeginTransaction();
  const ScopeExit release([&transaction] { transaction.Dispose(); });
  co_await TutorialUtils::WaitForM3();
  // A level left before the lesson is over takes the lesson with it: the step ends, and gives back what it holds.
  const RoutineHandle lesson_handle = G::engine->StartRoutine(TeachOnBoard(lesson, data));
  // Declared after the transaction's release, so it runs first: the lesson is stopped, and its
  // locks and flags returned, before saving is allowed again.
  const ScopeExit stop_lesson([lesson_handle] { lesson_handle.Stop(); });
  // Ends on either outcome, the lesson finished or the level left. Waiting for the lesson alone
  // could hang, because its next tap can no longer come once the level is gone.
  co_await WaitUntil([&lesson_handle] { return !lesson_handle.is_running() || !Game::IsM3Screen(); });
  co_await TutorialUtils::WaitForHome();
}

// The find-pet button opens the pet window, where the daily quest may pay out; then the player closes it. An empty
// event name sends nothing.
Routine VisitPet(std::string click_event, std::string reward_event, std::string close_event) {
  const Ref<TutorialArrowManager> arrow = Arrow();
  const Ref<Button> find_mochi = InRoomHUD::GetHUD()->GetFindMochiButton();
  arrow->SetArrow(RectOf(find_mochi), {50, -50}, 135);
  SetButtonEnabled(find_mochi, true);
  co_await TutorialUtils::WaitForClickOn(find_mochi);
  if (!click_event.empty()) Analytics::SendTutorialEvent(click_event);
  // The button stays disabled when the visit is over; M3BombsStep enables it again.
  SetButtonEnabled(find_mochi, false);
  arrow->HideArrow();
  co_await G::windows->WaitForWindow<PetWindow>();
  // The reward is optional, so its window gets two seconds to appear and the visit goes on without
  // it.
  co_await G::windows->WaitForWindowForTimeThenWaitForClose<QuestRewardWindow>(2.0f);
  if (!reward_event.empty()) Analytics::SendTutorialEvent(reward_event);
  // The player may have closed the pet window already. Then there is no back button to point at,
  // and the wait for the close below is all that remains.
  if (const Ref<PetWindow> pet = G::windows->GetWindow<PetWindow>(); pet && pet->IsVisible()) {
    arrow->SetArrow(pet->GetBackButtonContainer(), {60, -30}, 135);
    co_await TutorialUtils::WaitForClickOn(pet->GetBackButton());
    arrow->HideArrow();
  }
  co_await G::windows->WaitForWindowClose<PetWindow>();
  if (!close_event.empty()) Analytics::SendTutorialEvent(close_event);
}

}  // namespace

Routine InfiniteLivesStep::Run() {
  co_await TutorialUtils::WaitForHome();
  QuietRoom();
  // The play button stays hidden when this step ends, and M3BombsStep shows it again.
  InRoomHUD::GetHUD()->GetPlayButton()->SetActive(false);
  SemaphoreCapture transaction = GameState::BeginTransaction();
  const ScopeExit release([&transaction] { transaction.Dispose(); });
  co_await VisitPet("", "infinite_lives_get", "");
  co_await G::engine->tutorial_manager->SetHudState(EnumTutorialHudState::LIVES_ICON);
  co_await TutorialUtils::WaitForSeconds(2);
  const Ref<HintManager> hint = Hint();
  co_await hint->ShowHintAndWait(Message("tutorial_inf_lives_1"));
  co_await hint->HideHintAndWait();
}

Routine M3BombsStep::Run() {
  co_await TutorialUtils::WaitForHome();
  InRoomHUD::GetHUD()->GetPlayButton()->SetActive(false);
  const Ref<DailyQuest> daily = G::engine->daily_quest_manager->quest();
  // If the daily quest was already completed, by the lives lesson for example, or is not
  // mandatory, the visit is skipped and the play prompt comes directly.
  if (daily && daily->IsMandatory() && !daily->IsCompleted()) {
    co_await VisitPet("m3bombs_click_on_mochi_button", "", "m3bombs_close_pet_window");
  }
  // Fetched again because the visit may have lasted a while and changed the screen.
  const Ref<InRoomHUD> hud = InRoomHUD::GetHUD();
  hud->GetPlayButton()->SetActive(true);
  // The visit, or the lives lesson before this step, took the find-pet button: the room is the player's again.
  SetButtonEnabled(hud->GetFindMochiButton(), true);
  ShowTaskHint();
  SemaphoreCapture transaction = GameState::BeginTransaction();
  const ScopeExit release([&transaction] { transaction.Dispose(); });
  hud->GetPlayButton()->StartAnimation();
  co_await G::windows->WaitForWindow<StartGameWindow>();

  // Lifts the flag that SetNameStep sets at the very start of the tutorial.
  G::engine->tutorial_manager->set_is_m3_rainbow_disabled(false);
  const Ref<StartGameWindow> start = G::windows->GetWindow<StartGameWindow>();
  auto& configs = Engine::conf();
  // Both boosters are chosen before the selection is disabled, so the player enters the level with
  // exactly this choice and cannot undo it.
  start->SelectBooster(configs.GetIdBy("@match_three/boosters/bombs"));
  start->SelectBooster(configs.GetIdBy("@match_three/boosters/charge"));
  start->DisableCloseFeature();
  start->DisableBoosterSelection();
  co_await TutorialUtils::WaitForQuestTaskEnd(700);
}

Routine FirstPlayM3Step::Run() {
  co_await TutorialUtils::WaitForHome();
  QuietRoom();
  SemaphoreCapture transaction = GameState::BeginTransaction();
  const ScopeExit release([&transaction] { transaction.Dispose(); });
  co_await G::engine->tutorial_manager->SetHudState(EnumTutorialHudState::PLAY_BUTTON);
  const Ref<HintManager> hint = Hint();
  // A lost or abandoned level leaves the count at 0 and the prompt is shown again; a win makes it
  // 1 and ends the loop. A player who already has a level behind them skips it.
  while (CurrentMainLevel() == 0) {
    hint->ShowHint(Message("tutorial_first_m3_1"));
    const Ref<InRoomHUD> hud = InRoomHUD::GetHUD();
    hud->GetPlayButton()->StartAnimation();
    SetButtonEnabled(hud->GetFindMochiButton(), false);
    co_await G::windows->WaitForWindow<StartGameWindow>();
    Analytics::SendTutorialEvent("first_play_m3_level_1_button_click");
    hint->HideHint();
    const Ref<StartGameWindow> start = G::windows->GetWindow<StartGameWindow>();
    start->DisableCloseFeature();
    start->RunPlayAnimation();
    // The wait for the level must come first: the player is still at home here, so waiting for
    // home alone could pass at once and repeat the prompt over the start window.
    co_await TutorialUtils::WaitForM3();
    co_await TutorialUtils::WaitForHome();
  }
}

// Only keeps the tutorial from moving on until the task has ended. It takes no transaction, so the
// game saves as usual meanwhile.
Routine SendToM3Step::Run() {
  co_await TutorialUtils::WaitForHome();
  co_await TutorialUtils::WaitForQuestTaskEnd(800);
}

Routine HammerBoosterStep::Run() { return RunLesson(Lesson::Hammer); }
Routine SpinningTopBoosterStep::Run() { return RunLesson(Lesson::SpinningTop); }
Routine PawBoosterStep::Run() { return RunLesson(Lesson::Paw); }

}  // namespace mochi
