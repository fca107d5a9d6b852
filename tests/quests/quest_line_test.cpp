// The quest line: which task is current, when its batch runs, and what a batch leaves in the saved game.
#include <gmock/gmock.h>

#include "app/commands/command_queue.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "app/stocks/stock_util.h"
#include "app/stocks/stocks.h"
#include "config/store/extensible_configs.h"
#include "core/event_manager.h"
#include "data/saved/data_game.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "home/rooms/room_level.h"
#include "home/selection/select_room_window.h"
#include "m3/flow/results/result_commands.h"
#include "quests/commands/quest_command_factory.h"
#include "quests/quest_line/quest_manager.h"
#include "quests/tutorial/tutorial_manager.h"
#include "support/log_capture.h"
#include "ui/window_layer.h"
#include "ui/windows/info_window.h"

namespace mochi {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

QuestManager& Quests() { return *G::engine->quest_manager; }
uint32_t Paws() { return StockUtil::GetAmount("@stock/paws"); }

// Reads the saved row and not the live stock, which lets a test tell what has reached the saved
// game from what only the running game shows. A stock without a row reads 0, just like a row with
// an amount of 0.
uint32_t SavedAmount(std::string_view stock) {
  const uint32_t id = Engine::conf().GetIdBy(stock);
  for (const DataStock& row : GameState::data().world.stocks) {
    if (row.proto_id == id) return row.amount;
  }
  return 0;
}

// The game as the prepared start leaves it, but at the given task with the given paws.
class QuestLine : public testing::Test {
 protected:
  QuestLine() { drive::WaitForHome(game); }

  // Marks the start hint as shown, so a test about batches is not disturbed by a request for it.
  // The paws are set after the load, so they are the test's own number whatever the load did.
  void Resume(uint32_t quest, uint32_t task, uint32_t paws, bool finished = false) {
    Quests().Load({.current_quest = quest, .current_task = task, .is_task_finished = finished, .is_hint_shown = 1});
    StockUtil::SetStock("@stock/paws", ToInt(paws));
  }
  // As a won level does, once the player is home.
  void WinPaw() {
    // The stock is raised before the command is queued, so the check that the command brings about
    // already sees the new paw.
    StockUtil::SetStock("@stock/paws", ToInt(Paws() + 1));
    G::engine->cmd->Add(New<GivePawsCommand>(false));
  }
  uint32_t TaskId() const { return Quests().current_task()->id; }
  const DataQuest& Saved() const { return GameState::data().world.quest; }

  drive::Driver game{{.prepared = true}};
};

TEST_F(QuestLine, LoadingFindsTheTaskAndMovesOnFromAFinishedOne) {
  struct Case {
    DataQuest row;
    uint32_t task;
    EnumQuestCharacter character;
  };
  // An empty row starts at task 100. A finished task gives way to the next in the list, across
  // quests if need be: 1900 ends quest 1 and leads to 3000 in quest 2. An unknown task falls back
  // to the first of its quest, and an unknown quest to the first of all.
  const Case cases[] = {
      {{}, 100, EnumQuestCharacter::GRANNY},
      {{.current_quest = 1, .current_task = 1100, .is_task_finished = 1}, 1900, EnumQuestCharacter::GRANNY},
      {{.current_quest = 1, .current_task = 1900, .is_task_finished = 1}, 3000, EnumQuestCharacter::ALICE},
      {{.current_quest = 2, .current_task = 3400}, 3400, EnumQuestCharacter::JOE},
      {{.current_quest = 2, .current_task = 77}, 3000, EnumQuestCharacter::ALICE},
      {{.current_quest = 77, .current_task = 3400}, 100, EnumQuestCharacter::GRANNY},
  };
  for (const Case& c : cases) {
    // All cases load into the same manager, so each load has to replace what the one before it
    // left.
    Quests().Load(c.row);
    EXPECT_EQ(TaskId(), c.task);
    EXPECT_FALSE(Quests().is_task_finished());
    EXPECT_EQ(Quests().current_character()->character, c.character);
  }
}

TEST_F(QuestLine, TheLastTaskEndsTheStoryUntilAnotherGameIsLoaded) {
  Resume(2, 3600, 0, /*finished=*/true);
  EXPECT_TRUE(Quests().no_more_quests());
  EXPECT_TRUE(Quests().is_task_finished());
  std::vector<QuestTaskUIAdapter> tasks;
  Quests().FillTasksForUI(tasks);
  EXPECT_TRUE(std::ranges::all_of(tasks, [](const auto& t) { return t.status == EnumQuestTaskUIStatus::COMPLETED; }));
  // A paw won after the end has no task to pay for, so it must not leave a batch waiting.
  WinPaw();
  game.Wait(1);
  EXPECT_FALSE(Quests().is_awaiting_task_processing());

  // The server's copy of an unfinished story replaces it.
  Resume(2, 3600, 3);
  EXPECT_FALSE(Quests().no_more_quests());
  WinPaw();
  game.Until([] { return Quests().no_more_quests(); }, "the end of the story");
}

TEST_F(QuestLine, PawsShortOfThePriceAreReportedAndStartNothing) {
  // Task 3100 costs 2 paws. The one won below leaves 1 missing, which is the number reported.
  Resume(2, 3100, 0);
  std::vector<uint32_t> missing;
  // The reports are collected in a list, so ElementsAre(1u) checks both the amount and that there
  // was a single report.
  Quests().task_not_completed.Subscribe(NoOwner(),
                                        [&](ConfRef<ConfQuestTask>, uint32_t paws) { missing.push_back(paws); });
  WinPaw();
  game.Wait(0.5f);
  EXPECT_THAT(missing, ElementsAre(1u));
  EXPECT_FALSE(Quests().is_awaiting_task_processing());
  EXPECT_EQ(TaskId(), 3100u);
}

TEST_F(QuestLine, TheStartHintIsAskedForOnceWithoutPaws) {
  // Unlike Resume, this row leaves is_hint_shown unset. The first CheckTask must mark the hint as
  // shown, or the second would ask for it again.
  Quests().Load({.current_quest = 1, .current_task = 800});
  StockUtil::SetStock("@stock/paws", 0);
  int hints = 0;
  Quests().need_to_show_hint.Subscribe(NoOwner(), [&] { ++hints; });
  Quests().CheckTask();
  Quests().CheckTask();
  EXPECT_EQ(hints, 1);
  game.Step();
  EXPECT_EQ(Saved().is_hint_shown, 1u);
}

TEST_F(QuestLine, ABatchWaitsForAQuietMomentAndRunsOnceForTwoPaws) {
  Resume(2, 3600, 3);
  G::game->GetRoom(Engine::conf().GetIdBy("@home/02_home/01_room"))->opened = true;
  // An open window is no quiet moment. After a full second the batch must still be waiting and the
  // task unchanged.
  G::windows->ShowWindow<SelectRoomWindow>();
  WinPaw();
  // This is a second command but not a second paw. The stock holds 3 + 1 = 4 and the task costs 3,
  // so one batch leaves 1.
  G::engine->cmd->Add(New<GivePawsCommand>(false));
  game.Wait(1);
  EXPECT_TRUE(Quests().is_awaiting_task_processing());
  EXPECT_EQ(TaskId(), 3600u);

  G::windows->CloseVisibleStack();
  // The batch stops at its reward window, and the last task is finished only after the tap.
  game.Tap(game.Until("QuestRewardWindow"));
  game.Until([] { return Quests().no_more_quests(); }, "the last task");
  EXPECT_TRUE(G::game->IsSelectedRoomIs("@home/02_home/01_room")) << "The task is played in its own room";
  EXPECT_EQ(Paws(), 1u) << "One batch took one price";
  game.Step();
  EXPECT_EQ(Saved().is_task_finished, 1u);
  EXPECT_EQ(StockUtil::GetAmount("@stock/diamond"), 220u);
}

TEST_F(QuestLine, AWaitThatOutlivesALoadChecksTheNewTasksPrice) {
  Resume(1, 1900, 2);
  // The window holds the batch of task 1900 back, so its wait is still running when another row is
  // loaded.
  G::windows->ShowWindow<SelectRoomWindow>();
  WinPaw();
  game.Wait(0.5f);
  ASSERT_TRUE(Quests().is_awaiting_task_processing());

  Quests().Stop();
  Resume(2, 3100, 1);
  Quests().Start();
  // Closing the window lets the old wait go on, but the current task is now 3100, which costs 2
  // while the stock holds 1. The price has to be checked again here, or a batch would start
  // without enough paws.
  G::windows->CloseVisibleStack();
  game.Wait(1);
  EXPECT_FALSE(Quests().is_awaiting_task_processing());
  EXPECT_EQ(TaskId(), 3100u);
  EXPECT_EQ(Paws(), 1u);
}

TEST_F(QuestLine, AFailedCommandShowsTheErrorAndSavesNothingOfTheBatch) {
  // The prepared room has no covers left, so uncovering the sofa fails.
  Resume(1, 200, 0);
  // The capture must exist before the batch runs, because the error is logged while it does.
  const test::LogCapture log;
  WinPaw();
  game.Until("InfoWindow");
  EXPECT_EQ(game.Text("btn_ok/tf"), "Quit Game");
  // Without a close button the player cannot go on playing on top of a half-done batch; the window
  // offers only to quit.
  EXPECT_FALSE(game.Find("InfoWindow/panel/btn_close"));
  EXPECT_THAT(log.errors, testing::Contains(HasSubstr("UncoverQuestCommand")));

  // The transaction is still open, so a change made now must stay out of the saved data. The live
  // money becomes 1 while the saved row keeps 5000, and the paw that started the batch is still in
  // its saved row.
  StockUtil::SetStock("@stock/money", 1);
  game.Wait(1);
  EXPECT_TRUE(GameState::transaction_in_progress());
  EXPECT_EQ(Saved().current_task, 200u);
  EXPECT_EQ(SavedAmount("@stock/paws"), 1u);
  EXPECT_EQ(SavedAmount("@stock/money"), 5000u);
}

TEST(QuestManagerTable, AnEmptyListFailsWithAMessage) {
  drive::Driver game{{.prepared = true}};
  drive::WaitForHome(game);
  ConfQuestsTable table;
  // One quest with one task makes the list of characters the only empty one. Later the characters
  // are filled and the tasks cleared, so each message is reached by itself.
  table.quests.emplace_back().tasks.emplace_back();
  // The table is captured by reference, so the second call of the lambda sees the changes made
  // after the first.
  const auto make = [&] {
    New<QuestManager>(MakeConf(table), G::engine->stocks, G::engine->event_manager, G::engine->cmd, nullptr);
  };
  EXPECT_THAT(make, testing::ThrowsMessage<std::exception>(HasSubstr("no characters")));
  table.characters.emplace_back();
  table.quests.front().tasks.clear();
  EXPECT_THAT(make, testing::ThrowsMessage<std::exception>(HasSubstr("has no tasks")));
}

TEST(QuestCommandFactory, MakesACommandOfEachTypeAndRefusesOthers) {
  ConfQuestTask task;
  // Types 0 to 10 give 11 commands, and 11 is the first number past them. A type added to the
  // factory has to move the bound, the count and the unknown number together.
  for (int32_t type = 0; type <= 10; ++type) task.commands.emplace_back().type = EnumQuestCommandType(type);
  EXPECT_EQ(QuestCommandFactory::create(task).size(), 11u);
  ConfQuestCommand unknown;
  unknown.type = EnumQuestCommandType(11);
  EXPECT_THAT([&] { QuestCommandFactory::CreateCommand(unknown); },
              testing::ThrowsMessage<std::exception>(HasSubstr("unsupported command type")));
}

TEST(QuestEvents, ATaskThatWaitsForTheTutorialRunsOnceItsEventCame) {
  drive::Driver game{{.prepared = true}};
  drive::WaitForHome(game);
  const auto tutorial = New<TutorialManager>(Engine::conf().Get<ConfTutorial>("@tutorial/tutorial"));
  // This manager has its own events and tutorial, but it shares the engine's stocks and command
  // queue, and Stop is called before the test lets go of it.
  const auto quests = New<QuestManager>(Engine::conf().Get<ConfQuestsTable>("@quests/quests"), G::engine->stocks,
                                        New<EventManager>(), G::engine->cmd, tutorial);
  // No row is loaded, so the task checked here is the one a new manager starts with.
  quests->Start();
  EXPECT_EQ(quests->current_task()->wait_for_event, EnumTutorialQuestEvent::AFTER_FIRST_M3);
  EXPECT_FALSE(quests->IsTutorialEventReceived());
  tutorial->DispatchTutorialEvent(EnumTutorialQuestEvent::AFTER_FIRST_M3);
  EXPECT_TRUE(quests->IsTutorialEventReceived());
  tutorial->DispatchTutorialEvent(EnumTutorialQuestEvent::AFTER_HOME_BUTTON);
  EXPECT_FALSE(quests->IsTutorialEventReceived()) << "A later, different event clears it";
  quests->Stop();
}

}  // namespace
}  // namespace mochi
