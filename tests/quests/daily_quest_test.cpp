// Daily quests: counting, pending and granted stages, the saved rows, and which quest comes next.
#include <gmock/gmock.h>

#include <set>

#include "app/commands/command_queue.h"
#include "app/stocks/stock_util.h"
#include "config/daily_quests.h"
#include "config/game_settings.h"
#include "config/store/extensible_configs.h"
#include "core/event_manager.h"
#include "drive/prepared_game.h"
#include "quests/daily/daily_quest.h"
#include "quests/daily/daily_quest_generator.h"
#include "quests/daily/daily_quest_id.h"
#include "quests/daily/daily_quest_manager.h"
#include "support/log_capture.h"
#include "support/started_game.h"
#include "ui/text/l.h"

namespace mochi {
namespace {

using enum EnumEventType;
using Status = EnumDailyQuestStageStatus;
using testing::ElementsAre;

// Starting at 1'000'000 leaves room to set the clock back, as one test does by 3600, without the
// unsigned stamp wrapping below zero.
class Clock : public ITimeService {
 public:
  std::tm Now() const override { return {}; }
  uint32_t stamp() const override { return now; }
  uint32_t now = 1'000'000;
};

// The four tables that a quest is saved into. Save receives the same vectors on each call, so a
// test can see what repeated saves leave in them.
struct Rows {
  std::vector<DataDailyQuest> quests;
  std::vector<DataDailyQuestStage> stages;
  std::vector<DataDailyQuestTask> tasks;
  std::vector<DataDailyQuestReward> rewards;
};

class DailyQuests : public testing::Test {
 protected:
  // The tests fire events and read money through G::engine, so the game has to be started before a
  // test body runs.
  DailyQuests() { test::WaitForStart(game); }

  static Ref<DailyQuestTask> Task(EnumEventType category, uint32_t target, uint32_t id) {
    return New<DailyQuestTask>("", category, target, id);
  }
  // The single reward takes the id after the stage's, so stage 1100 pays with reward 1101. A task
  // may bear the same number, since tasks and rewards are kept in separate tables.
  static Ref<DailyQuestStage> Stage(std::vector<Ref<DailyQuestTask>> tasks, uint32_t gold, uint32_t id) {
    return New<DailyQuestStage>(std::move(tasks), std::vector{DailyQuestReward{.count = gold, .id = id + 1}}, id,
                                Status::INACTIVE);
  }
  // The quest id is fixed at 1000. Stage and task ids passed by the tests follow from it: 1100 for
  // the first stage, 1101 for its first task.
  Ref<DailyQuest> Quest(std::vector<Ref<DailyQuestStage>> stages, uint32_t duration = 100) {
    return DailyQuest::Create({.id = 1000}, std::move(stages), duration, clock);
  }
  // Events reach the tasks through the engine's event manager and not by a call on the quest, so
  // the tests cover the quest's own listening too.
  static void Fire(EnumEventType event, int times = 1) {
    for (int i = 0; i < times; ++i) G::engine->event_manager->FireEvent(event);
  }
  static uint32_t Gold() { return StockUtil::GetAmount(G::engine->settings->money); }

  drive::Driver game{{.prepared = true}};
  Ref<Clock> clock = New<Clock>();
};

TEST_F(DailyQuests, OnlyTheCurrentStageCountsAndEachPaysOnce) {
  const auto feed = Task(CAT_FEED, 3, 1101), win = Task(M3_WIN, 1, 1102), later = Task(M3_WIN, 1, 1201);
  const auto quest = Quest({Stage({feed, win}, 7, 1100), Stage({later}, 9, 1200)});
  // Both stages hold a task for this event. The first stage's has a target of 1, so the second
  // event must change neither task.
  Fire(M3_WIN);
  Fire(M3_WIN);
  EXPECT_EQ(win->current_progress, 1u) << "a task counts nothing after its target";
  EXPECT_EQ(later->current_progress, 0u) << "a stage that is not current counts nothing";
  // One feeding makes 1 of 3, and MAX_FEED then lifts the same task straight to 3. With both tasks
  // at their targets the stage is pending, but nothing has been paid yet.
  Fire(CAT_FEED);
  Fire(MAX_FEED);
  EXPECT_EQ(feed->current_progress, 3u) << "the best food completes a feeding task at once";
  EXPECT_EQ(quest->stages[0]->status(), Status::REWARD_PENDING);
  EXPECT_TRUE(quest->IsTaskComplete(CAT_FEED));

  const uint32_t gold = Gold();
  // The first call pays 7 and makes the second stage current. The second call finds that stage
  // unfinished, so the gold must rise by 7 and not more.
  quest->GrantRewardsIfNeeded();
  quest->GrantRewardsIfNeeded();
  EXPECT_EQ(Gold(), gold + 7);
  EXPECT_EQ(quest->stages[0]->status(), Status::COMPLETED);
  EXPECT_EQ(quest->stages[1]->status(), Status::ACTIVE);
  // The win counts now that the second stage is current, and its 9 brings the total to 7 + 9 = 16.
  Fire(M3_WIN);
  quest->GrantRewardsIfNeeded();
  EXPECT_EQ(Gold(), gold + 16);
  quest->Update(clock->now);
  EXPECT_TRUE(quest->IsCompleted());
}

// A stage that has nothing to do is pending the moment it becomes current, inside the grant of the one before.
TEST_F(DailyQuests, AStageThatIsDoneAtOnceKeepsItsGrantForTheNextCall) {
  // There are two ways of having nothing to do here: a stage without tasks, and a stage whose only
  // task has a target of 0. Neither needs an event.
  const auto quest = Quest({Stage({}, 5, 1100), Stage({Task(M3_WIN, 0, 1201)}, 6, 1200), Stage({}, 8, 1300)});
  EXPECT_EQ(quest->stages[0]->status(), Status::REWARD_PENDING);
  const uint32_t gold = Gold();
  quest->GrantRewardsIfNeeded();
  EXPECT_EQ(Gold(), gold + 5);
  EXPECT_EQ(quest->stages[1]->status(), Status::REWARD_PENDING);
  // One call pays one stage, even when the next is already pending. The two stages left therefore
  // take two more calls, for 5 + 6 + 8 = 19 in all.
  quest->GrantRewardsIfNeeded();
  quest->GrantRewardsIfNeeded();
  EXPECT_EQ(Gold(), gold + 19);
}

TEST_F(DailyQuests, TheTimeLeftNeverWraps) {
  const auto quest = Quest({Stage({Task(M3_WIN, 1, 1101)}, 1, 1100)}, 100);
  EXPECT_EQ(quest->GetRemainingTime(), 100u) << "not started";
  int timeouts = 0;
  quest->on_timeout.Subscribe(NoOwner(), [&] { ++timeouts; });
  // The first Update starts the quest at the clock's stamp. Before it the whole duration is left,
  // and 60 seconds after it 100 - 60 = 40.
  quest->Update(clock->now);
  clock->now += 60;
  EXPECT_EQ(quest->GetRemainingTime(), 40u);
  // The clock now stands 3540 before the start. Unsigned elapsed time would wrap here, and signed
  // time would leave more than the 100 the quest has.
  clock->now -= 3600;
  EXPECT_EQ(quest->GetRemainingTime(), 100u) << "a clock set back an hour leaves the whole quest, not more";
  // This puts the clock at 560 after the start, 460 past the end, so the time left has to stop at
  // 0.
  clock->now += 3600 + 500;
  EXPECT_EQ(quest->GetRemainingTime(), 0u);
  // The time is over at both updates, but the timeout must be raised only by the first of them.
  quest->Update(clock->now);
  quest->Update(clock->now);
  EXPECT_EQ(timeouts, 1);
}

TEST_F(DailyQuests, SavingTwiceKeepsOneRowOfEachAndTheLoaderRestoresThem) {
  const auto quest = Quest({Stage({Task(CAT_FEED, 4, 1101), Task(M3_WIN, 2, 1102)}, 3, 1100)});
  Fire(CAT_FEED);
  quest->Update(clock->now);
  // The row with id 0 belongs to another quest and must survive the save. The row with id 1100 has
  // the id of the stage being saved, so it must be replaced or reused, not doubled.
  Rows rows{.quests = {{.id = 0}}, .stages = {{.id = 1100}}};
  quest->Save(rows.quests, rows.stages, rows.tasks, rows.rewards);
  quest->Save(rows.quests, rows.stages, rows.tasks, rows.rewards);
  EXPECT_EQ(rows.quests.size(), 2u) << "an earlier quest's row stays";
  EXPECT_EQ(rows.stages.size(), 1u);
  EXPECT_EQ(rows.tasks.size(), 2u);
  EXPECT_EQ(rows.rewards.size(), 1u);

  const auto& manager = *G::engine->daily_quest_manager;
  // The saved quest is the last row, because the row with id 0 was there before it.
  const auto loaded = manager.quest_loader->Load(rows.quests.back(), rows.stages, rows.tasks, rows.rewards);
  ASSERT_EQ(loaded->stages.size(), 1u);
  const auto& tasks = loaded->stages[0]->tasks;
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(tasks[0]->current_progress, 1u);
  EXPECT_EQ(tasks[0]->text(), manager.quest_generator->GetTaskText(CAT_FEED));
  EXPECT_FALSE(tasks[0]->text().empty());
  EXPECT_EQ(loaded->start_stamp, clock->now);
}

// The same kind of task can stand in several stages, each with its own words: the second stage's two wins read "Win
// levels" after a restart as they did when drawn, not as the first stage's one win does.
TEST_F(DailyQuests, EachTaskReadsAfterARestartAsItDidWhenItWasDrawn) {
  const auto& manager = *G::engine->daily_quest_manager;
  // The flag decides which template a quest is drawn from. It has to survive the save, or the
  // loader would look for the words in the other template.
  for (const bool mandatory : {true, false}) {
    SCOPED_TRACE(mandatory);
    const Ref<DailyQuest> drawn =
        manager.quest_generator->Generate({.id = 5000, .is_mandatory = mandatory ? 1u : 0u}, clock);
    Rows rows;
    drawn->Save(rows.quests, rows.stages, rows.tasks, rows.rewards);
    const auto loaded = manager.quest_loader->Load(rows.quests.back(), rows.stages, rows.tasks, rows.rewards);
    // Sizes are asserted before the texts are compared, because the loops index both quests with
    // the same numbers and a shorter loaded list would be read past its end.
    ASSERT_EQ(loaded->stages.size(), drawn->stages.size());
    for (size_t stage = 0; stage < drawn->stages.size(); ++stage) {
      ASSERT_EQ(loaded->stages[stage]->tasks.size(), drawn->stages[stage]->tasks.size());
      for (size_t task = 0; task < drawn->stages[stage]->tasks.size(); ++task) {
        EXPECT_EQ(loaded->stages[stage]->tasks[task]->text(), drawn->stages[stage]->tasks[task]->text())
            << "stage " << stage << ", task " << task;
      }
    }
  }
}

// Without a stage, the first of a kind wins: the mandatory template before the common one, an earlier stage before a
// later one. A kind that no template has reads empty.
TEST_F(DailyQuests, ATaskTextWithoutAStageIsTheFirstOfItsKind) {
  const DailyQuestGenerator& generator = *G::engine->daily_quest_manager->quest_generator;
  EXPECT_EQ(generator.GetTaskText(M3_WIN), "Win a level");
  EXPECT_EQ(generator.GetTaskText(MAKE_PHOTO), "Share a photo") << "only the common template has it";
  EXPECT_EQ(generator.GetTaskText(DIZEZOVER_PHOTO), "");
  // Element 5201 belongs to stage 5200, the second of quest 5000, whose task has words of its own.
  // 5901 would belong to a ninth stage.
  EXPECT_EQ(generator.GetTaskTextOfStage(M3_WIN, true, 5201)->_text, "Win levels");
  EXPECT_EQ(generator.GetTaskTextOfStage(M3_WIN, true, 5901)->_text, "Win a level")
      << "a stage past the template's falls back to the first of the kind";
}

// A quest drawn before a tester switches the language shows its tasks in the new one.
TEST_F(DailyQuests, ATaskSpeaksTheLanguageOfTheMomentNotTheOneItWasDrawnIn) {
  // `true` asks for the mandatory template, and 1101 lies in the first stage of quest 1000. The
  // result is a pointer, so it is checked before the task is built from it.
  const ConfDailyQuestTask* feeding =
      G::engine->daily_quest_manager->quest_generator->GetTaskTextOfStage(CAT_FEED, true, 1101);
  ASSERT_NE(feeding, nullptr);
  L::SwitchLanguage(EnumLanguage::ru);
  // The task is made while the language is Russian and read once in each language. text() must
  // therefore look its words up at each call; words kept from construction would still be Russian
  // after the switch.
  const auto task = New<DailyQuestTask>(*feeding, 1, 1);
  const std::string russian = task->text();
  L::SwitchLanguage(EnumLanguage::en);
  EXPECT_EQ(task->text(), feeding->_text);
  EXPECT_NE(russian, feeding->_text);
}

TEST_F(DailyQuests, ARandomPickEndsWhenTheCandidatesRunOut) {
  std::vector<ConfDailyQuestTask> possible(3);
  // Categories come from the numbers 1 to 3, and the first of them is what the checks below name
  // M3_WIN. It alone has a weight of 0; the other two weigh 1 each.
  for (size_t i = 0; i < possible.size(); ++i) {
    possible[i].category = static_cast<EnumEventType>(i + 1);
    possible[i].chance = i == 0 ? 0 : 1;
  }
  RandomStream random(7);
  // Five are asked for out of three. A picked candidate is not put back, so the result ends at 3
  // entries, and the one of weight 0 comes up only when the others are gone.
  const auto picks = DailyQuestGenerator::GetRandomElements(possible, 5, random);
  ASSERT_EQ(picks.size(), 3u);
  EXPECT_EQ(picks[2].category, M3_WIN) << "a weight of 0 is picked last";
  for (ConfDailyQuestTask& task : possible) task.chance = 0;
  // With all weights at 0 there is no sum to draw from, and the first candidate in the list is
  // taken.
  EXPECT_EQ(DailyQuestGenerator::GetRandomElements(possible, 1, random).front().category, M3_WIN) << "all of weight 0";

  ConfDailyQuest pattern;
  pattern.stages.resize(1);
  pattern.stages[0].task_count = 1;
  pattern.stages[0].mandatory_tasks.resize(3);
  for (ConfDailyQuestTask& task : pattern.stages[0].mandatory_tasks) task.category = M3_WIN;
  // The same pattern serves as both the mandatory and the common template, so it makes no
  // difference here which one Generate uses.
  const ConfRef<ConfDailyQuest> shared(std::make_shared<const ConfDailyQuest>(pattern));
  const auto generator = New<DailyQuestGenerator>(shared, shared, 10, 10);
  // The first stage of quest 4000 is 4100 and its elements count from 1, hence 4101 to 4103. All
  // three mandatory tasks stay although task_count is 1.
  const auto quest = generator->Generate({.id = 4000}, clock);
  std::vector<uint32_t> ids;
  for (const auto& task : quest->stages[0]->tasks) ids.push_back(task->id);
  EXPECT_THAT(ids, ElementsAre(4101, 4102, 4103)) << "more mandatory tasks than the count asks for";
}

// Each generation draws anew: the same id does not bring the same quest to every player, nor again.
TEST_F(DailyQuests, EachGenerationIsAFreshDraw) {
  const auto& generator = *G::engine->daily_quest_manager->quest_generator;
  // A set keeps equal draws once, so a size above 1 means that at least two of the 12 generations
  // differed in a category or a target.
  std::set<std::vector<std::pair<EnumEventType, uint32_t>>> drawn;
  for (int i = 0; i < 12; ++i) {
    std::vector<std::pair<EnumEventType, uint32_t>> tasks;
    const auto quest = generator.Generate({.id = 2000}, clock);
    for (const auto& stage : quest->stages) {
      for (const auto& task : stage->tasks) tasks.emplace_back(task->category, task->max_progress);
    }
    drawn.insert(tasks);
  }
  EXPECT_GT(drawn.size(), 1u);
}

TEST(DailyQuestIds, FollowTheirArithmetic) {
  EXPECT_EQ(DailyQuestId::GenerateQuestId(std::vector<DataDailyQuest>{}), 1000u);
  // The next id does not follow from the last row: 1000 stands last here, yet the result is 3000 +
  // 1000 = 4000.
  EXPECT_EQ(DailyQuestId::GenerateQuestId({{.id = 3000}, {.id = 1000}}), 4000u);
  // Thousands give the quest, hundreds the stage and the rest the element, with indices shifted by
  // one. Index 1 in quest 3000 is stage 3200, index 0 in that stage is element 3201, and 3201
  // leads back to 3000.
  EXPECT_EQ(DailyQuestId::GenerateStageId(1, 3000), 3200u);
  EXPECT_EQ(DailyQuestId::GenerateElementId(0, 3200), 3201u);
  EXPECT_EQ(DailyQuestId::GetQuestId(3201), 3000u);
  EXPECT_TRUE(DailyQuestId::IsElementBelongsToStage(3201, 3200));
  EXPECT_FALSE(DailyQuestId::IsElementBelongsToStage(3301, 3200));
}

TEST_F(DailyQuests, IconsAreKnownForTheEventsThatHaveThem) {
  EXPECT_EQ(DailyQuestExtensions::GetTaskIconPath(CAT_FEED), "windows/pet/icons/CatFeed");
  // These events have no icon, and asking for one must throw instead of giving back some path.
  for (const EnumEventType without : {BUY_DECOR, SELL_DECOR, UNCOVER_DECOR, GET_PAWS, BOMB_EXPLODE, MAX_FEED}) {
    EXPECT_THROW(DailyQuestExtensions::GetTaskIconPath(without), std::out_of_range);
  }
  EXPECT_THROW(DailyQuestExtensions::GetRewardIconPath(static_cast<EnumDailyQuestReward>(5)), std::out_of_range);
  // The content's patterns hold only tasks that the notepad can show.
  for (const char* id : {"@game/first_daily_quest", "@game/daily_quest"}) {
    // This walks the templates themselves and not generated quests, because a draw holds only some
    // of the possible tasks and could miss one without an icon.
    for (const auto& stage : Engine::conf().Get<ConfDailyQuest>(id)->stages) {
      for (const auto* list : {&stage.mandatory_tasks, &stage.possible_tasks}) {
        for (const auto& task : *list) EXPECT_NO_THROW(DailyQuestExtensions::GetTaskIconPath(task.category)) << id;
      }
    }
  }
}

// Which saved quest is current after a restart.
class QuestChoice : public DailyQuests {
 protected:
  // Durations in seconds, 12 hours for a mandatory quest and 24 for a common one. The cases below
  // step one second past them, so they have to agree with the durations that the manager uses.
  static constexpr uint32_t kFirst = 43200, kCommon = 86400;

  // Makes a new manager on each call, as a restart does, so nothing but the rows and the clock
  // carries over. The manager is gone on return, and the Ref keeps its quest alive.
  Ref<DailyQuest> LoadAt(uint32_t now) {
    clock->now = now;
    const auto manager = New<DailyQuestManager>("@game/first_daily_quest", "@game/daily_quest", clock);
    manager->Load(rows.quests, rows.stages, rows.tasks, rows.rewards);
    return manager->quest();
  }

  Rows rows;
};

TEST_F(QuestChoice, FollowsTheSavedRows) {
  struct Case {
    const char* what;
    std::vector<DataDailyQuest> quests;
    uint32_t now;
    uint32_t id;
    bool mandatory;
    // 0 means drawn but not started: loading chooses a quest, and its time begins only with an
    // Update.
    uint32_t start;
  };
  const uint32_t t = 1'000'000;
  // At t + 43201 an unfinished first quest gives way to another mandatory one, 1000 + 1000 = 2000,
  // while a finished one keeps its place, since the common 86400 counts for it. After t + 86400 a
  // common quest is over too, and 3000 follows 2000.
  const std::vector<Case> cases = {
      {"the very first", {}, t, 1000, true, 0},
      {"a running first one", {{.id = 1000, .start_stamp = t, .is_mandatory = 1}}, t + 10, 1000, true, t},
      {"a first one not done in time",
       {{.id = 1000, .start_stamp = t, .is_mandatory = 1}},
       t + kFirst + 1,
       2000,
       true,
       0},
      {"a done first one within the common time",
       {{.id = 1000, .start_stamp = t, .complete_stamp = t + 5, .is_mandatory = 1}},
       t + kFirst + 1,
       1000,
       true,
       t},
      {"a done first one followed by a running common one",
       {{.id = 1000, .start_stamp = t, .complete_stamp = t + 5, .is_mandatory = 1},
        {.id = 2000, .start_stamp = t + kFirst + 1}},
       t + kFirst + 100,
       2000,
       false,
       t + kFirst + 1},
      {"a common one that has run out",
       {{.id = 1000, .start_stamp = t, .complete_stamp = t + 5, .is_mandatory = 1}, {.id = 2000, .start_stamp = t}},
       t + kCommon + 1,
       3000,
       false,
       0},
  };
  for (const Case& c : cases) {
    // Only the quest rows change between the cases. The other tables stay empty, so the choice
    // must depend on the quest rows and the time alone.
    rows.quests = c.quests;
    const auto quest = LoadAt(c.now);
    EXPECT_EQ(quest->id, c.id) << c.what;
    EXPECT_EQ(quest->IsMandatory(), c.mandatory) << c.what;
    EXPECT_EQ(quest->start_stamp, c.start) << c.what;
  }
}

TEST_F(QuestChoice, AReplacedQuestCountsNoMore) {
  const auto manager = New<DailyQuestManager>("@game/first_daily_quest", "@game/daily_quest", clock);
  manager->Load({}, {}, {}, {});
  // The Update before each jump of the clock makes sure that the current quest has a start to
  // count from; the Update after the jump replaces it.
  manager->Update();
  clock->now += kFirst + 1;
  manager->Update();
  EXPECT_EQ(manager->quest()->id, 2000u);
  EXPECT_TRUE(manager->quest()->IsMandatory()) << "the first one was not done";
  // Holding the replaced quest and its task keeps them alive after the manager has moved on, so a
  // subscription left behind would show up as progress.
  const auto replaced = manager->quest();
  const auto old_feed = replaced->stages[0]->tasks[0];
  ASSERT_EQ(old_feed->category, CAT_FEED);
  manager->Update();
  clock->now += kFirst + 1;
  manager->Update();
  ASSERT_EQ(manager->quest()->id, 3000u);
  Fire(CAT_FEED);
  EXPECT_EQ(old_feed->current_progress, 0u);
  EXPECT_FALSE(replaced->IsTaskComplete(CAT_FEED));
  // The one feeding completes the new quest's task. This proves that the event went out, so the 0
  // on the old task means that it no longer listens.
  EXPECT_TRUE(manager->quest()->IsTaskComplete(CAT_FEED));
}

}  // namespace
}  // namespace mochi
