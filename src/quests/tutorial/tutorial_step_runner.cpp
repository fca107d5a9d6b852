/*
 * Picks the routine that plays a given tutorial step, and implements the closing step itself.
 * TutorialManager awaits one such routine after another, so a step is over when its routine ends.
 */
#include "quests/tutorial/tutorial_step_runner.h"

#include <stdexcept>

#include "quests/tutorial/steps/first_daily_step.h"
#include "quests/tutorial/steps/hud_steps.h"
#include "quests/tutorial/steps/m3_steps.h"
#include "quests/tutorial/steps/story_steps.h"
#include "quests/tutorial/tutorial_utils.h"

namespace mochi {
namespace {

using Step = EnumTutorialStep;

// Taking the routine by value keeps it in this coroutine's own frame, so it lives as long as it is
// awaited.
Routine RunStep(Routine step) { co_await std::move(step); }

}  // namespace

// This is a plain function and not a coroutine, so a value without a case throws at the call
// itself and not when the result is awaited. A step added to the manager's order needs a case here
// as well.
Routine TutorialStepRunner::Run(EnumTutorialStep step) {
  switch (step) {
    case Step::SET_NAME: return RunStep(SetNameStep::Run());
    case Step::FIRST_DAILY: return RunStep(FirstDailyQuestStep::Run());
    case Step::FIRST_M3: return RunStep(FirstPlayM3Step::Run());
    case Step::SET_CAT_NAME: return RunStep(SetCatNameQuestStep::Run());
    case Step::INFINITE_LIVES: return RunStep(InfiniteLivesStep::Run());
    case Step::SOFA_UNCOVER: return RunStep(SofaUncoverStep::Run());
    case Step::CAGE_UNCOVER: return RunStep(CageUncoverStep::Run());
    case Step::WALL_AND_FLOOR_REPAIR: return RunStep(WallAndFloorRepairStep::Run());
    case Step::SHARE_BUTTON: return RunStep(ShareButtonStep::Run());
    case Step::MOUSE_QUEST: return RunStep(MouseQuestStep::Run());
    case Step::UNLOCK_DRESS: return RunStep(UnlockDressStep::Run());
    case Step::M3_BOMBS: return RunStep(M3BombsStep::Run());
    case Step::SEND_TO_M3: return RunStep(SendToM3Step::Run());
    case Step::PHOTO_STUDIO: return RunStep(PhotoStudioStep::Run());
    case Step::READING_CORNER: return RunStep(ReadingCornerStep::Run());
    case Step::HAMMER_BOOSTER: return RunStep(HammerBoosterStep::Run());
    case Step::SPINNING_TOP_BOOSTER: return RunStep(SpinningTopBoosterStep::Run());
    case Step::PAW_BOOSTER: return RunStep(PawBoosterStep::Run());
    case Step::HOME_BUTTON: return RunStep(HomeButtonStep::Run());
    case Step::LAST_STEP: return RunStep(LastStep::Run());
    default: throw std::out_of_range(Format("step: {0} names no step that runs", static_cast<int32_t>(step)));
  }
}

Routine LastStep::Run() {
  co_await TutorialUtils::WaitForHome();
  // Passes at once when the quest line is already further on: a current task 1901 is enough, while
  // 1900 has to be finished.
  co_await TutorialUtils::WaitForQuestTaskEnd(1900);
}

}  // namespace mochi
