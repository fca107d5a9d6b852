// The quest window, its progress and paws, and the name window.
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/save/player.h"
#include "config/store/extensible_configs.h"
#include "core/scene/hierarchy.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/rect_transform.h"
#include "home/hud/home_quest_manager.h"
#include "home/screen/in_room_screen.h"
#include "quests/windows/name_window.h"
#include "quests/windows/quest_progress.h"
#include "quests/windows/quest_window.h"
#include "support/test_configs.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

using enum EnumQuestTaskUIStatus;

// Icon and text are the same for each task, so tests differ only in the paws that a task costs and
// in the reward that may put a gift on the bar.
ConfRef<ConfQuestTask> Task(uint8_t paws, EnumQuestRewardType reward = EnumQuestRewardType::NONE) {
  ConfQuestTask task;
  task.icon_path = "icons/decor/sofa";
  task.description = "task_sofa";
  task.paws_required = paws;
  task.reward.type = reward;
  return MakeConf(task);
}

// Each task costs 3 paws, the number that the paw tests below rely on. The progress fields come
// from `CalculateProgress`, so the statuses alone decide them.
QuestInfo Info(const std::vector<EnumQuestTaskUIStatus>& statuses) {
  QuestInfo info;
  for (const EnumQuestTaskUIStatus status : statuses) info.tasks.push_back({Task(3), status});
  HomeQuestManager::CalculateProgress(info);
  return info;
}

// Tasks 0 and 1 are done, 2 is active and 3 gives the reward. That makes the progress 2/6 and the
// next progress 3/6, as if the active task were done too. The gift stands at the end of its task's
// share: index 3 gives (3 + 1)/6.
TEST(QuestProgress, IsTheShareOfTasksDoneWithAGiftWhereATaskGivesOne) {
  QuestInfo info;
  for (int i = 0; i < 6; ++i) {
    info.tasks.push_back(
        {Task(1, i == 3 ? EnumQuestRewardType::COUNTABLE : EnumQuestRewardType::NONE), i < 2    ? COMPLETED
                                                                                       : i == 2 ? ACTIVE
                                                                                                : INACTIVE});
  }
  HomeQuestManager::CalculateProgress(info);
  EXPECT_FLOAT_EQ(info.progress, 2.0f / 6);
  EXPECT_FLOAT_EQ(info.next_progress, 3.0f / 6);
  EXPECT_THAT(info.gift_positions, testing::ElementsAre(testing::FloatEq(4.0f / 6)));

  // With no active task left there is nothing to add, so the next progress equals the progress and
  // stays at 1.
  const QuestInfo done = Info({COMPLETED, COMPLETED});
  EXPECT_FLOAT_EQ(done.progress, 1);
  EXPECT_FLOAT_EQ(done.next_progress, 1);
}

// `game` is built before the constructor's body runs, so the driver is ready when the wait for the
// home screen begins.
class QuestWindows : public testing::Test {
 protected:
  QuestWindows() { drive::WaitForHome(game); }

  // Fills the window but does not show it, so that a test can still switch it to the finish mode
  // before `Show`.
  Ref<QuestWindow> Open(const QuestInfo& info) {
    const Ref<QuestWindow> window = G::windows->GetOrCreateWindow<QuestWindow>();
    window->SetQuestInfo(info).SetCharacter(*G::engine->quest_manager->current_character());
    return window;
  }
  // Looks the list up anew on each call, so the tiles are those of the latest fill. Their indices
  // follow the order of the tasks.
  std::vector<Ref<SceneObject>> Tiles() { return game.Get("tasks/viewport/list")->children(); }
  bool IsSelected(const Ref<SceneObject>& tile) { return GetChild(tile, "select_mark")->active_self(); }

  drive::Driver game{{.prepared = true}};
};

TEST_F(QuestWindows, TheStripSelectsTheActiveTaskOrTheLastAndCentresIt) {
  // No task is active here, so the choice falls to the last one, index 2. A completed task shows
  // its "completed" text in place of the paws.
  const Ref<QuestWindow> window = Open(Info({COMPLETED, COMPLETED, COMPLETED}));
  window->Show();
  game.Until([&] { return window->IsWindowStay(); });
  ASSERT_EQ(Tiles().size(), 3u);
  EXPECT_TRUE(IsSelected(Tiles()[2]));
  EXPECT_TRUE(game.Find("tf_completed"));
  EXPECT_FALSE(game.Find("paws_indicator"));
  const Vec2 strip = game.PlaceOf(game.Get("tasks"));
  EXPECT_NEAR(game.PlaceOf(Tiles()[2]).x, strip.x, 1);

  // The window is refilled while it stands open. Three tiles, not six, show that those of the
  // first fill are gone, and the selection moves to the active task at index 1.
  window->SetQuestInfo(Info({COMPLETED, ACTIVE, INACTIVE}));
  game.Step(2);
  ASSERT_EQ(Tiles().size(), 3u) << "A refill leaves one tile for each task";
  EXPECT_TRUE(IsSelected(Tiles()[1]));
  EXPECT_NEAR(game.PlaceOf(Tiles()[1]).x, strip.x, 1);
  // The count takes only paws whose object is active, so it gives the 3 that the task costs
  // however many the row holds.
  const auto paws = game.Get("paws_indicator")->GetComponent<PawsIndicator>()->paws();
  const auto shown = std::ranges::count_if(paws, [](const auto& paw) { return paw->owner().active_self(); });
  EXPECT_EQ(shown, 3);

  // Opens the tip whose disappearance is checked at the end, after another task is chosen.
  game.Tap("paws_indicator");
  game.Until("paw_hint");

  // Tile 2 is INACTIVE and the tap on it changes nothing. Tile 0 is COMPLETED, so it can be chosen
  // and looked at again.
  game.Tap(Tiles()[2]);
  EXPECT_TRUE(IsSelected(Tiles()[1])) << "A task still to come cannot be chosen";
  game.Tap(Tiles()[0]);
  EXPECT_TRUE(IsSelected(Tiles()[0]));
  EXPECT_TRUE(game.Find("tf_completed"));
  EXPECT_FALSE(game.Find("paw_hint")) << "A new choice takes the tip away";
}

TEST_F(QuestWindows, TheFinishClosesTheWindowOnceEvenWhenATapComesLate) {
  // The finish closes the window 3.9 s after it stood; a tap a moment before leaves it still hiding then.
  for (const float tap_after : {0.0f, 3.75f}) {
    const Ref<QuestWindow> window = Open(Info({COMPLETED, ACTIVE, INACTIVE}));
    int closes = 0;
    window->on_close.Subscribe(NoOwner(), [&] { ++closes; });
    // The mode is set before the window is shown. It takes away both ways out that a player
    // usually has, the background and the close button.
    window->SetTaskFinishMode().Show();
    EXPECT_FALSE(window->CanBeClosedByBackground());
    EXPECT_FALSE(game.Find("QuestWindow/panel/btn_close"));
    game.Until([&] { return window->IsWindowStay(); });
    game.Wait(tap_after);
    game.Tap(Vec2(667, 700));
    // Checked only in the first pass. After 3.75 s the tap leaves just 0.15 s to the window's own
    // closing, and the window may still be hiding.
    if (tap_after == 0) EXPECT_TRUE(window->is_closed()) << "A tap closes it at once";
    // In the late pass this reaches 3.75 + 3 = 6.75 s, well past the closing at 3.9 s, so a second
    // close would show up in the count.
    game.Wait(3);
    EXPECT_TRUE(window->is_closed());
    EXPECT_EQ(closes, 1);
    game.Gone("QuestWindow");
  }
}

TEST_F(QuestWindows, TheFinishingPawLandsWhereTheLastPawWasAndTheRowStaysPut) {
  const Ref<QuestWindow> window = Open(Info({COMPLETED, ACTIVE, INACTIVE}));
  window->Show();
  game.Until([&] { return window->IsWindowStay(); });
  const Ref<PawsIndicator> indicator = game.Get("paws_indicator")->GetComponent<PawsIndicator>();
  // Kept as plain numbers, because the window that they were measured in is closed before they are
  // compared.
  std::vector<float> places;
  for (int i = 0; i < 3; ++i) places.push_back(game.PlaceOf(indicator->paws()[i]->object()).x);
  window->Close();
  // Once the first window is gone, the names looked up below can only belong to the second.
  game.Gone("QuestWindow");

  Open(Info({COMPLETED, ACTIVE, INACTIVE}))->SetTaskFinishMode().Show();
  game.Until("get_paw");
  const Ref<PawsIndicator> finishing = game.Get("paws_indicator")->GetComponent<PawsIndicator>();
  // The last paw is hidden but keeps its space in the row. Were it switched off instead, the
  // layout could close the gap and move the other two.
  EXPECT_TRUE(finishing->paws()[2]->is_hidden_in_place());
  game.Wait(2.4f);  // The window stands, waits half a second, and the paw lands.
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(game.PlaceOf(finishing->paws()[i]->object()).x, places[i], 1) << i;
  EXPECT_NEAR(game.PlaceOf(game.Get("get_paw")).x, places[2], 1);
  const auto size_of = [](const Ref<SceneObject>& object) { return RectTransform::Of(*object).screen_rect().size(); };
  // Measured against paw 1, since paw 2 is the hidden one whose place the landing paw takes.
  EXPECT_EQ(size_of(game.Get("get_paw")), size_of(GetChild(finishing->paws()[1]->object(), "enabled")))
      << "The paw that lands is one of the row";
}

TEST_F(QuestWindows, TheProgressBarHidesAtNothingAndGivesEachGiftItsPlace) {
  Open(Info({COMPLETED, ACTIVE}))->Show();
  const Ref<QuestProgressView> bar = game.Until("progress")->GetComponent<QuestProgressView>();
  // A share this small hides the bar altogether instead of drawing a sliver of it.
  bar->SetProgress(0.004f);
  EXPECT_FALSE(game.Find("progress/bar"));
  bar->SetProgress(0.5f);
  EXPECT_FLOAT_EQ(RectTransform::Of(*game.Get("progress/bar")).size().x, bar->BarWidth(0.5f));
  // The gifts at 0.25 and 0.5 are copies of the template, while the one at 1 is the large gift.
  // With the bar and the template itself that makes 1 + 1 + 2 + 1 = 5 children.
  bar->SetGiftPositions({0.25f, 0.5f, 1});
  game.Step();
  EXPECT_EQ(bar->owner().children().size(), 5u) << "the bar, the template, two copies and the large gift";
}

TEST(NameWindowRules, EachResultHasItsMessage) {
  // The names sit on the edges of the rules: 2 letters fail and 3 pass, 11 pass and 12 fail. "Mo!"
  // is long enough, so only its last sign is at fault. "Кот" takes 6 bytes in UTF-8 but counts as
  // 3 letters. An empty message means that the name is good.
  const std::pair<const char*, const char*> cases[] = {
      {"Mo", "Name should be longer than 3 symbols"},
      {"Mo!", "Name contains forbidden symbols, only letters and numbers allowed"},
      {"Twelveletter", "Name shouldn't be longer than 11 symbols"},
      {"Elevenlettr", ""},
      {"Кот", ""},
      {"Mo ko", "Name contains forbidden symbols, only letters and numbers allowed"},
      {"Mo2ko", ""},
  };
  for (const auto& [name, message] : cases) EXPECT_EQ(NameWindow::MessageFor(Player::CheckName(name)), message) << name;
}

// Three letters pass, so the Russian says "not shorter than 3", where the English keeps its own words.
TEST(NameWindowRules, TheRussianGivesTheBoundsAsTheyAre) {
  test::ServePackedDataFiles();
  L::SwitchLanguage(EnumLanguage::ru);
  EXPECT_EQ(NameWindow::MessageFor(Player::CheckName("Ко")), "Имя должно быть не короче 3 символов");
  EXPECT_EQ(Player::CheckName("Кот"), NameCheckResult::SUCCESS);
  // Twelve letters are one too many, while the ten below pass although they take 20 bytes: the
  // upper bound counts letters too.
  EXPECT_EQ(NameWindow::MessageFor(Player::CheckName("Котёнокмурка")), "Имя должно быть не длиннее 11 символов");
  EXPECT_EQ(Player::CheckName("Котёнокмур"), NameCheckResult::SUCCESS);
}

TEST_F(QuestWindows, TheNameWindowJudgesAPauseInTypingAndAcceptsOnlyAGoodName) {
  const Ref<NameWindow> window = G::windows->GetOrCreateWindow<NameWindow>();
  std::vector<std::string> accepted;
  window->on_success.Subscribe(NoOwner(), [&](const std::string& name) { accepted.push_back(name); });
  window->DisableCloseFeature();
  window->SetDefaultName("Luna");
  window->Show();
  EXPECT_FALSE(window->CanBeClosedByBackground());
  game.Wait(1.2f);
  game.Tap("btn_accept");
  EXPECT_THAT(accepted, testing::ElementsAre("Luna"));

  const Ref<NameWindow> again = G::windows->GetOrCreateWindow<NameWindow>();
  again->Show();
  again->SetDefaultName("Pearl");
  game.Wait(1.2f);
  const Ref<SceneObject> accept = game.Get("btn_accept");
  game.Get("input")->GetComponent<InputField>()->set_text("P");
  // The click comes in the same frame as the new text, so no pause in typing has passed that could
  // have judged it. The check must come from the accept itself.
  accept->GetComponent<Button>()->on_click.Fire();
  EXPECT_FALSE(accept->active_self()) << "Accepting judges the text at once";
  EXPECT_EQ(game.Text("tf_check_message"), "Name should be longer than 3 symbols");
  EXPECT_EQ(accepted.size(), 1u);
  EXPECT_TRUE(again->IsVisible());
}

}  // namespace
}  // namespace mochi
