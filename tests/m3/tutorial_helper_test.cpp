/*
 * Drives a prepared game from home into a level and checks what the tutorial helper does to a
 * running board: lock cells, grey out booster buttons and find a cell's place on the canvas. The
 * fixture makes the way there; the tests then call the helper and read the live slots and buttons.
 */
#include "m3/flow/hud/m3_tutorial_helper.h"

#include <gmock/gmock.h>

#include "app/g.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "engine/ui/controls/button.h"
#include "home/hud/in_room_hud.h"
#include "home/hud/play_button.h"
#include "m3/core/control/control_assistant.h"
#include "m3/core/field/field.h"
#include "m3/core/session/session_assistant.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/chips/chip.h"
#include "quests/tutorial/tutorial_utils.h"

namespace mochi {
namespace {

struct LevelWithHelper : testing::Test {
  LevelWithHelper() {
    drive::WaitForHome(game);
    game.Tap(InRoomHUD::GetHUD()->GetPlayButton()->object());
    game.Tap("content/btn_play");
    game.Until("GoalWindow");
    // The helper is looked up only once the controls are enabled. A constructor cannot use ASSERT,
    // so each test checks the helper itself before using it.
    game.Until([] { return ControlAssistant::main && ControlAssistant::main->enabled(); }, "the board");
    helper = TutorialUtils::GetM3Helper();
  }

  static const SlotList& Slots() { return SessionAssistant::main->field->GetAliveSlots(); }

  drive::Driver game{{.prepared = true}};
  Ref<M3TutorialHelper> helper;
};

TEST_F(LevelWithHelper, LocksEveryCellAgainstSwapsAndAllButTheTargetAgainstBoosters) {
  ASSERT_TRUE(helper);
  const Ref<Slot> target = SessionAssistant::main->field->GetSlot(3, 4);
  ASSERT_TRUE(target);
  const auto swappable = [] {
    return std::ranges::count_if(Slots(), [](const Ref<Slot>& s) { return s->chip() && s->chip()->swapable; });
  };
  const auto banned = [] {
    return std::ranges::count_if(Slots(), [](const Ref<Slot>& s) { return s->do_not_apply_booster_here; });
  };
  const auto free_before = swappable();
  // With nothing free to begin with, the count of 0 below would prove nothing.
  ASSERT_GT(free_before, 0);

  DisposableCollection swaps = helper->DisableInputOnAllSlots();
  DisposableCollection boosters = helper->DisableBoosterApplyOnSlotsExcept(target);
  EXPECT_EQ(swappable(), 0);
  EXPECT_EQ(banned(), static_cast<long>(Slots().size()) - 1);
  EXPECT_FALSE(target->do_not_apply_booster_here);
  // The collections hold the way back: disposing of them has to restore both counts from before
  // the locks.
  swaps.Dispose();
  boosters.Dispose();
  EXPECT_EQ(swappable(), free_before);
  EXPECT_EQ(banned(), 0);
}

TEST_F(LevelWithHelper, GreysOutTheBoosterButtonsWithoutHidingThemAndPointsAtCells) {
  ASSERT_TRUE(helper);
  helper->DisableAllBoosterButtons();
  for (const Ref<Button>& button :
       {helper->GetHammerButton(), helper->GetSpinningTopButton(), helper->GetPawButton()}) {
    EXPECT_FALSE(button->enabled());
    EXPECT_TRUE(button->object()->active_in_scene());
  }
  helper->EnablePawButton();
  EXPECT_TRUE(helper->GetPawButton()->enabled());
  EXPECT_FALSE(helper->GetHammerButton()->enabled());

  // With no booster under way, the routine has to end within StartRoutine, without waiting for a
  // frame.
  const RoutineHandle applied = helper->StartRoutine(helper->WaitForBoosterApplyEnd());
  EXPECT_FALSE(applied.is_running()) << "No booster is being applied";
  // Both cells are in column 3, so their points differ in height but hardly in x.
  const Vec3 low = helper->GetCanvasPointForSlot(SessionAssistant::main->field->GetSlot(3, 0));
  const Vec3 high = helper->GetCanvasPointForSlot(SessionAssistant::main->field->GetSlot(3, 7));
  EXPECT_GT(high.y, low.y);
  EXPECT_LT(std::abs(high.x - low.x), 1.0f);
}

}  // namespace
}  // namespace mochi
