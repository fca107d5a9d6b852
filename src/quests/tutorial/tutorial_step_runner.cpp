#include "quests/tutorial/tutorial_step_runner.h"

#include <stdexcept>

#include "quests/tutorial/steps/hud_steps.h"
#include "quests/tutorial/steps/m3_steps.h"
#include "quests/tutorial/tutorial_utils.h"

namespace mochi {
namespace {

using Step = EnumTutorialStep;

Routine RunStep(Routine step) { co_await std::move(step); }

}  // namespace

Routine TutorialStepRunner::Run(EnumTutorialStep step) {
  switch (step) {
    case Step::FIRST_M3: return RunStep(FirstPlayM3Step::Run());
    case Step::SHARE_BUTTON: return RunStep(ShareButtonStep::Run());
    case Step::SEND_TO_M3: return RunStep(SendToM3Step::Run());
    case Step::PHOTO_STUDIO: return RunStep(PhotoStudioStep::Run());
    case Step::HAMMER_BOOSTER: return RunStep(HammerBoosterStep::Run());
    case Step::SPINNING_TOP_BOOSTER: return RunStep(SpinningTopBoosterStep::Run());
    case Step::PAW_BOOSTER: return RunStep(PawBoosterStep::Run());
    case Step::LAST_STEP: return RunStep(LastStep::Run());
    case Step::SET_NAME:
    case Step::FIRST_DAILY:
    case Step::SET_CAT_NAME:
    case Step::INFINITE_LIVES:
    case Step::SOFA_UNCOVER:
    case Step::CAGE_UNCOVER:
    case Step::WALL_AND_FLOOR_REPAIR:
    case Step::MOUSE_QUEST:
    case Step::UNLOCK_DRESS:
    case Step::M3_BOMBS:
    case Step::READING_CORNER:
    case Step::HOME_BUTTON:
      // These lead through the quest line's and the pet's windows, which this build does not have yet.
      throw std::logic_error(Format("The tutorial step {0} is not in this build", step));
    default: throw std::out_of_range(Format("step: {0} names no step that runs", static_cast<int32_t>(step)));
  }
}

bool TutorialStepRunner::HasAllSteps() { return false; }

Routine LastStep::Run() {
  co_await TutorialUtils::WaitForHome();
  co_await TutorialUtils::WaitForQuestTaskEnd(1900);
}

}  // namespace mochi
