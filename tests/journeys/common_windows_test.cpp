// The notices and the small windows that any part of the game may open.

#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "config/quests.h"
#include "config/stocks.h"
#include "config/store/extensible_configs.h"
#include "desktop/services/pretend_services.h"
#include "desktop/services/recorded_services.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "economy/supermarket/supermarket_window.h"
#include "engine/services/service.h"
#include "engine/ui/controls/button.h"
#include "home/hud/in_room_hud.h"
#include "support/log_capture.h"
#include "ui/window_layer.h"
#include "ui/windows/shortage_windows.h"
#include "ui/windows/splash_notices.h"
#include "ui/windows/support_windows.h"

namespace mochi {
namespace {

// Drives the running game from its home screen and checks the windows that open over it. Tests
// either show a window directly through G::windows or reach it by taps, then read texts, buttons
// and visibility by scene path through the driver. Game time moves on only through calls such as
// Wait and Step, so the order of taps and waits is part of what is tested.
class CommonWindows : public testing::Test {
 protected:
  // The driver is declared as a member, so it is already built when this body runs.
  CommonWindows() { drive::WaitForHome(game); }

  static uint32_t IdOf(std::string_view stock) { return Engine::conf().Get<ProtoStock>(stock)->id; }
  static Ref<Window> ShowReward(std::string_view stock, uint32_t amount) {
    ConfCountable reward;
    reward.proto_id = IdOf(stock);
    reward.amount = amount;
    return G::windows->ShowWindow<QuestRewardWindow>(std::vector{reward});
  }

  drive::Driver game{{.prepared = true}};
};

// A player who cancels a purchase at the store's prompt logs no error.
TEST_F(CommonWindows, ACancelledPurchaseIsNoError) {
  engine::Provide<desktop::PretendPrompt>(
      std::make_unique<desktop::FixedPretendPrompt>(desktop::PretendOutcome::Cancel));
  G::windows->ShowWindow<SupermarketWindow>();
  const test::LogCapture log;
  game.Tap(game.Until("mochi.diamonds_1/btn_buy"));
  game.Wait(2);
  EXPECT_THAT(log.errors, testing::IsEmpty());
  // Without this line the test would also pass if the tap had never reached the prompt.
  EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("The player cancelled buying mochi.diamonds_1")));
}

// The first reward ignores a tap made at once and closes on one a second later. The second is left
// alone and closes by itself.
TEST_F(CommonWindows, ARewardTakesATapOnlyAtRestAndOtherwiseGoesByItself) {
  Ref<Window> window = ShowReward("@stock/money", 70);
  game.Tap(Vec2(20, 20));
  game.Wait(1);
  ASSERT_TRUE(window->IsVisible());
  EXPECT_EQ(game.Text("view/items"), "x70");
  EXPECT_EQ(game.Text("bonus_text_second"), "Get the prize");
  game.Tap(Vec2(20, 20));
  EXPECT_FALSE(window->IsVisible());
  game.Gone("QuestRewardWindow");

  window = ShowReward("@match_three/boosters/spoon", 2);
  // The two waits bracket the moment of closing: still open after 3.8 seconds, gone by 4.2.
  game.Wait(3.8f);
  EXPECT_EQ(game.Text("bonus_text_second"), "Get the boosters");
  EXPECT_TRUE(window->IsVisible());
  game.Wait(0.4f);
  EXPECT_FALSE(window->IsVisible());
}

TEST_F(CommonWindows, TheHudReturnsAfterARewardThatWasShownTwice) {
  ShowReward("@stock/money", 1);
  // Shown while the first reward is still up, so the HUD has to come back after two showings.
  ShowReward("@stock/money", 2);
  game.Wait(1);
  EXPECT_FALSE(InRoomHUD::GetHUD()->IsVisible());
  game.Gone("QuestRewardWindow");
  game.Wait(1);
  EXPECT_TRUE(InRoomHUD::GetHUD()->IsVisible());
}

TEST_F(CommonWindows, UnlocksFillAtMostThreeSlots) {
  for (const auto [unlocks, slots] : {std::pair(1, 1), {5, 3}}) {
    // Parentheses matter here: they make that many copies of one id, where braces would make a
    // list of two numbers.
    G::windows->ShowWindow<NowAvailableWindow>(std::vector<uint32_t>(unlocks, IdOf("@stock/paws")));
    game.Step();
    EXPECT_EQ(game.Get("unlock_list")->child_count(), slots);
    game.Gone("NowAvailableWindow");
  }
}

TEST_F(CommonWindows, ALockedItemLeadsToALevel) {
  G::windows->ShowWindow<NoLevelWindow>(std::string("Complete 3 more levels, or one more"));
  // The window drops both occurrences of " more" from the text it was given.
  EXPECT_EQ(game.Text("tf_description"), "Complete 3 levels, or one");
  game.Tap("NoLevelWindow/panel/content/btn_play");
  EXPECT_EQ(G::windows->GetTopmostWindowName(), "StartGameWindow");
}

TEST_F(CommonWindows, AReportNeedsWordsAndEscapesThem) {
  const Ref<Window> window = G::windows->ShowWindow<ReportWindow>();
  const auto send = [&] { return game.Get("btn_confirm")->GetComponent<Button>(); };
  game.Until("btn_confirm");
  EXPECT_FALSE(send()->interactable());
  game.Tap("tf_input");
  game.Type("a");
  EXPECT_TRUE(send()->interactable());
  // Emptying the field disables the button again, and the key must not close the window.
  game.Key(engine::Key::Backspace);
  EXPECT_FALSE(send()->interactable());
  ASSERT_TRUE(window->IsVisible());
  // Space, plus, ampersand and equals have meanings of their own in a link, and {0} looks like a
  // format placeholder; all must arrive as typed.
  game.Type("a + b&cc={0}");
  game.Tap("btn_confirm");
  EXPECT_FALSE(window->IsVisible());

  std::vector<std::string> opened = Service<desktop::LocalRecord>().ReadLines();
  std::erase_if(opened, [](const std::string& line) { return !line.starts_with("open "); });
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(
      opened[0].starts_with("open mailto:support@example.com?subject=BUG%20REPORT&body=a%20%2B%20b%26cc%3D%7B0%7D"))
      << opened[0];
  // Decoded, this is "Level: 15" and a line break, which the game adds to the player's words.
  EXPECT_NE(opened[0].find("Level%3A%2015%0A"), std::string::npos);
}

}  // namespace
}  // namespace mochi
