// The care games' pieces: the idle hand, the love value and its hearts, and the daily quest's notepad.
#include <gmock/gmock.h>

#include "config/pets.h"
#include "config/store/extensible_configs.h"
#include "core/event_manager.h"
#include "core/scene/hierarchy.h"
#include "drive/prepared_game.h"
#include "engine/animation/particle_system.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "home/screen/current_pet.h"
#include "pet/care/daily_quest_panel.h"
#include "pet/care/hint_hand.h"
#include "pet/care/love_game.h"
#include "pet/care/pet_window.h"
#include "pet/model/pet.h"
#include "pet/rig/head.h"
#include "pet/view/pet_view.h"
#include "quests/daily/daily_quest.h"
#include "quests/daily/daily_quest_manager.h"
#include "support/started_game.h"
#include "ui/object_templates.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

using enum EnumEventType;
using Status = EnumDailyQuestStageStatus;

// Gives each test its own prepared game. The driver is a member, so it already exists when the
// constructor's body waits for the start.
class Care : public testing::Test {
 protected:
  Care() { test::WaitForStart(game); }

  drive::Driver game{{.prepared = true}};
};

TEST_F(Care, TheHandShowsOnlyAfterTheIdleTimeAndGoesAtTheFirstMove) {
  const auto hint = New<HintController>(G::windows->object(), Vec3(0, 0, 0), Vec3(100, 50, 0), 2.0f, nullptr, nullptr);
  // Five updates make 2.5 s, but the time of one is not counted yet, so the hand compares 2.0 with
  // its limit of 2 and stays hidden. The sixth update brings it to 2.5.
  for (int update = 1; update <= 5; ++update) hint->Update(0.5f);
  EXPECT_FALSE(hint->hint_hand->is_playing()) << "2.0 s is not yet more than 2";
  hint->Update(0.5f);
  EXPECT_TRUE(hint->hint_hand->is_playing());
  // Lets the hand get under way, so that Release has to stop it in the middle of its play.
  game.Wait(0.75f);
  // Stops the hand and hides it at once, and sets the idle time back to 0, so the wait begins
  // anew.
  hint->Release();
  EXPECT_FALSE(hint->hint_hand->is_playing());
  EXPECT_FALSE(hint->hint_hand->GetChild("hand")->active_self());
  EXPECT_EQ(hint->time, 0);
  hint->Destroy();
  EXPECT_FALSE(hint->hint_hand);
}

TEST_F(Care, TheHandMovesToItsTargetAndEndsExactlyThere) {
  const auto hint = New<HintController>(G::windows->object(), Vec3(0, 0, 0), Vec3(100, 50, 0), 0.0f, nullptr, nullptr);
  // Even with an idle time of 0 it takes two updates: the first still compares 0 with 0, which is
  // not more.
  hint->Update(0.1f);
  hint->Update(0.1f);
  game.Wait(1.1f);  // The fade in and the move.
  EXPECT_EQ(hint->hint_hand->owner().local_position(), Vec3(100, 50, 0));
}

TEST_F(Care, HeartsFollowTheLoveValueAboveTheirOwnStart) {
  ProtoLoveGameParticleSystem conf;
  conf.min_emission = 10;
  conf.max_emission = 30;
  conf.min_love_value = 0.5f;
  // The rate grows evenly from the minimum at the handler's own start to the maximum at a love
  // value of 1. Halfway between 0.5 and 1 it is 10 + 0.5 * 20 = 20. At the start itself it is 0
  // and not 10, and with the flag off it is 0 even at full love.
  const LoveGameParticleHandler handler(nullptr, conf);
  EXPECT_EQ(handler.EmissionRate(0.5f, true), 0);
  EXPECT_EQ(handler.EmissionRate(0.75f, true), 20);
  EXPECT_EQ(handler.EmissionRate(1.0f, true), 30);
  EXPECT_EQ(handler.EmissionRate(1.0f, false), 0);
}

// A pet window that is made and not shown yet has no pet and no quest: its frames pass doing nothing.
TEST_F(Care, AnUnshownPetWindowWaitsForItsPet) {
  drive::WaitForHome(game);
  const Ref<PetWindow> window = G::windows->GetOrCreateWindow<PetWindow>();
  game.Step(3);
  window->Show(CurrentPet(), G::engine->daily_quest_manager);
  game.Step(3);
  EXPECT_TRUE(G::windows->IsWindowVisible<PetWindow>());
}

// Shows the pet window at home, since the love game belongs to that window, and keeps the game for
// the tests to read.
class LoveValue : public Care {
 protected:
  LoveValue() {
    drive::WaitForHome(game);
    G::windows->GetOrCreateWindow<PetWindow>()->Show(CurrentPet(), G::engine->daily_quest_manager);
    game.Step(2);
    love = G::windows->GetWindow<PetWindow>()->GetLoveGame();
    fill = Engine::conf().Get<ProtoCatNeedsTable>("@game/cat_needs")->love_game_scale_fill;
  }
  // Raises the love value by the given amount. The game multiplies what the head reports by its
  // fill scale, so the value is divided by it first; the step then lets a frame pass. It fires the
  // same event that stroking the cat does.
  void Give(float value) {
    CurrentPet()->GetView()->head()->OnLoveReceived.Fire(value / fill);
    game.Step();
  }

  Ref<LoveGame> love;
  float fill = 1;
};

TEST_F(LoveValue, AStalledValueFallsToTheControlPointAfterTheDelay) {
  const auto needs = Engine::conf().Get<ProtoCatNeedsTable>("@game/cat_needs");
  // The first half of the test needs 0.2 to lie below the control point, which is a value from the
  // configs and may change there.
  ASSERT_GT(needs->love_game_control_point, 0.2f);
  Give(0.2f);
  game.Wait(needs->love_game_decrease_delay + 3);
  EXPECT_NEAR(love->love_value(), 0.2f, 1e-4) << "below the control point nothing falls";
  // Adds to the 0.2 that stayed, which makes 0.8, above the control point.
  Give(0.6f);
  EXPECT_TRUE(love->purring());
  // Stops just short of the delay: the purring has ended by now, but the value has not begun to
  // fall.
  game.Wait(needs->love_game_decrease_delay - 0.2f);
  EXPECT_NEAR(love->love_value(), 0.8f, 1e-4);
  EXPECT_FALSE(love->purring());
  game.Wait(1);
  EXPECT_LT(love->love_value(), 0.8f);
  // Long enough for the fall to end. It must stop at the control point, at most 0.01 under it.
  game.Wait(20);
  EXPECT_LE(love->love_value(), needs->love_game_control_point);
  EXPECT_GT(love->love_value(), needs->love_game_control_point - 0.01f);
}

TEST_F(LoveValue, CompletesOnceAtOneAndThenShowsTheWait) {
  int completions = 0;
  love->on_complete.Subscribe(NoOwner(), [&] { ++completions; });
  Give(0.5f);
  EXPECT_FALSE(CurrentPet()->IsLoveGameComplete());
  Give(0.5f);
  game.Step(2);
  // The value reached 1 with the second gift. This third one must not complete the game again.
  Give(0.5f);
  game.Step(2);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(CurrentPet()->IsLoveGameComplete());
  // Completing the love game also fulfils the caress task of the daily quest.
  EXPECT_TRUE(G::engine->daily_quest_manager->quest()->IsTaskComplete(CAT_CARESS));
}

// A notepad on its own, over a quest made here.
class Notepad : public Care {
 protected:
  Notepad() {
    const Ref<SceneObject> made = ObjectTemplates::New("windows/pet/daily_quest_panel");
    // Keeps the position and scale that the template has relative to its parent.
    made->SetParent(G::windows->object(), Keep::Local);
    panel = made->GetComponent<DailyQuestPanel>();
  }
  // Numbers the tasks upwards from the stage's own id: stage 1100 with three tasks gets 1101, 1102
  // and 1103. A target of 0 makes a task that is complete from the start. The stage begins
  // inactive, and it is up to the quest to activate it.
  static Ref<DailyQuestStage> Stage(uint32_t id, std::vector<std::pair<EnumEventType, uint32_t>> tasks) {
    std::vector<Ref<DailyQuestTask>> made;
    for (const auto& [category, target] : tasks) {
      made.push_back(New<DailyQuestTask>("Do it", category, target, id + 1 + static_cast<uint32_t>(made.size())));
    }
    return New<DailyQuestStage>(std::move(made), std::vector{DailyQuestReward{.count = 50, .id = id + 1}}, id,
                                Status::INACTIVE);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> names;
    for (const Ref<SceneObject>& line : panel->GetChild("panel/container/viewport/list")->children()) {
      // A line that is to be destroyed can still stand among the children, and would be counted
      // beside its replacement.
      if (!line->is_doomed()) names.push_back(line->name());
    }
    return names;
  }

  Ref<DailyQuestPanel> panel;
};

TEST_F(Notepad, ListsEachStagesTasksThenItsRewards) {
  const auto quest = DailyQuest::Create({.id = 1000, .is_mandatory = 1},
                                        {Stage(1100, {{M3_WIN, 5}, {CAT_CARESS, 1}, {CAT_FEED, 0}}),
                                         Stage(1200, {{M3_WIN, 1}, {MAKE_PHOTO, 0}, {BUY_DRESS, 2}})},
                                        100, G::engine->time);
  panel->Init(quest);
  // The first stage is active, so its task with target 0 shows as completed. The second stage
  // waits for its turn, and there even the task with target 0 is drawn as inactive.
  EXPECT_THAT(Lines(), testing::ElementsAre("task_active (copy)", "task_active (copy)", "task_completed (copy)",
                                            "reward_panel (copy)", "task_inactive (copy)", "task_inactive (copy)",
                                            "task_inactive (copy)", "reward_panel (copy)"));
  EXPECT_TRUE(panel->is_hidden()) << "it starts collapsed";
  EXPECT_FALSE(panel->GetChild("panel/timer")->active_self()) << "a first quest has no end";

  const auto line = panel->GetChild("panel/container/viewport/list")->children().front();
  // Two wins out of the five that the first task asks for. The panel follows the events by itself,
  // without another Init.
  G::engine->event_manager->FireEvent(M3_WIN);
  G::engine->event_manager->FireEvent(M3_WIN);
  EXPECT_EQ(GetChildRecursive(line, "count")->GetComponent<Label>()->text(), "2/5");
  const auto single = panel->GetChild("panel/container/viewport/list")->children()[1];
  EXPECT_FALSE(GetChildRecursive(single, "count")->active_self()) << "a single step shows no counter";
  EXPECT_TRUE(GetChildRecursive(single, "todo")->active_self()) << "but a box to tick in its place";
  EXPECT_FALSE(GetChildRecursive(single, "tick")->active_self());
  EXPECT_FALSE(GetChildRecursive(line, "todo")->active_self());
  // One caress meets the target of 1, and the same line shows its tick.
  G::engine->event_manager->FireEvent(CAT_CARESS);
  EXPECT_TRUE(GetChildRecursive(single, "tick")->active_self());
}

TEST_F(Notepad, OnlyItsButtonSwitchesItOnceTapsAreTurnedOff) {
  // Without is_mandatory this is a common quest, which has a timer and its own place for the
  // title.
  panel->Init(DailyQuest::Create({.id = 2000}, {Stage(2100, {{M3_WIN, 2}})}, 100, G::engine->time));
  EXPECT_TRUE(panel->GetChild("panel/timer")->active_self()) << "a common quest counts down";
  EXPECT_EQ(panel->GetChild<RectTransform>("panel/title")->anchored_position(),
            DailyQuestPanel::COMMON_QUEST_TITLE_POS);
  // A tap anywhere on the panel opens it, as it starts collapsed.
  panel->OnPointerClick({});
  EXPECT_FALSE(panel->is_hidden());
  EXPECT_EQ(panel->GetChild<RectTransform>("panel")->size(), DailyQuestPanel::SHOWED_SIZE);
  // From here on a tap on the panel changes nothing, so it stays open after the next one, while
  // the notepad button can still close it.
  panel->DisableChangeView();
  panel->OnPointerClick({});
  EXPECT_FALSE(panel->is_hidden());
  panel->GetChild<Button>("panel/notepad")->on_click.Fire();
  EXPECT_TRUE(panel->is_hidden());
  EXPECT_EQ(panel->GetChild<RectTransform>("panel")->size(), DailyQuestPanel::HIDDEN_SIZE);
}

}  // namespace
}  // namespace mochi
