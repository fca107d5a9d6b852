#include "quests/tutorial/steps/first_daily_step.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "app/stocks/stock_util.h"
#include "app/stocks/stocks.h"
#include "config/store/extensible_configs.h"
#include "engine/ui/controls/button.h"
#include "home/hud/hint_manager.h"
#include "home/hud/in_room_hud.h"
#include "home/hud/tutorial_arrow_manager.h"
#include "pet/care/daily_quest_panel.h"
#include "pet/care/love_game.h"
#include "pet/care/pet_window.h"
#include "pet/model/pet.h"
#include "pet/model/pet_manager.h"
#include "pet/model/satiety.h"
#include "quests/tutorial/steps/step_kit.h"
#include "quests/tutorial/tutorial_manager.h"
#include "quests/tutorial/tutorial_utils.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

using namespace TutorialStepKit;

constexpr char kFish[] = "@food/fish";

// The window is made again after the feed game, and each time it must not be left or scrolled.
void HoldPetWindow(PetWindow& window) {
  window.HideBackButton();
  SetButtonEnabled(window.GetFoodPanel()->GetButton(), false);
  window.GetDailyQuestPanel()->DisableScroll();
  window.GetDailyQuestPanel()->DisableChangeView();
}

// The food list opens only for a hungry cat, and the pet window keeps the player until the fish is eaten. A player who
// found the pet window another way while Granny pointed at it may have fed the cat, the tutorial's fish too: when her
// pet window opens the cat is hungry again and a fish is there to take.
void ReadyToFeed(uint32_t fish) {
  if (const Ref<Pet> pet = G::engine->pet_manager->pet()) pet->satiety->ResetSatiety();
  if (StockUtil::GetAmount(fish) == 0) StockUtil::AddStock(fish, 1);  // So that the open food list shows it held.
}

// The kitten is named later in the tutorial; a player who comes back to this step may have named it already.
bool CatHasName() {
  const Ref<Pet> pet = G::engine->pet_manager->pet();
  return pet && !pet->name().empty();
}

}  // namespace

Routine FirstDailyQuestStep::Run() {
  co_await TutorialUtils::WaitForHome();
  QuietRoom();
  SemaphoreCapture transaction = GameState::BeginTransaction();
  const ScopeExit release([&transaction] { transaction.Dispose(); });
  co_await G::engine->tutorial_manager->SetHudState(EnumTutorialHudState::FIND_MOCHI);
  const uint32_t fish = Engine::conf().GetIdBy(kFish);
  G::engine->stocks->Get(fish)->Add(1);
  ReadyToFeed(fish);

  const Ref<TutorialArrowManager> arrow = Arrow();
  const Ref<Button> find_mochi = InRoomHUD::GetHUD()->GetFindMochiButton();
  arrow->SetArrow(RectOf(find_mochi), {50, -50}, 135);
  const Ref<HintManager> hint = Hint();
  hint->ShowHint(Message("tutorial_first_daily_1"));
  co_await TutorialUtils::WaitForClickOn(find_mochi);

  Analytics::SendTutorialEvent("first_daily_quest_mochi_button_click");
  hint->HideHint();
  arrow->HideArrow();
  ReadyToFeed(fish);  // Before the window makes its food list.
  Ref<PetWindow> window = G::windows->GetOrCreateWindow<PetWindow>();
  HoldPetWindow(*window);
  window->GetLoveGame()->Pause();
  co_await WindowLayer::WaitForWindowStay(window);

  arrow->SetArrow(RectOf(window->GetDailyQuestPanel()), {-33, 90}, 40);  // At the notepad's head.
  co_await hint->ShowHintAndWait(Message("tutorial_first_daily_2"));
  const Ref<FoodGamePanel> food = window->GetFoodPanel();
  arrow->SetArrow(RectOf(food), {-55, 55}, -40);
  SetButtonEnabled(food->GetButton(), true);
  co_await TutorialUtils::WaitForClickOn(food->GetButton());

  Analytics::SendTutorialEvent("first_daily_quest_food_button_click");
  SetButtonEnabled(food->GetButton(), false);
  food->DisableAllFoodExcept(fish);
  arrow->SetArrow(RectOf(food), {-250, -34}, -40);  // At the fish's "x1", which the list puts there.
  co_await TutorialUtils::WaitWindowStartToHide(window);
  Analytics::SendTutorialEvent("first_daily_quest_feed_game_start");
  hint->HideHint();
  co_await G::windows->WaitForWindow<FeedWindow>();
  G::windows->GetWindow<FeedWindow>()->HideShareButton();
  co_await G::windows->WaitForWindowClose<FeedWindow>();

  Analytics::SendTutorialEvent("first_daily_quest_feed_game_complete");
  co_await G::windows->WaitForWindow<PetWindow>();
  window = G::windows->GetWindow<PetWindow>();
  HoldPetWindow(*window);
  co_await WindowLayer::WaitForWindowStay(window);

  window->GetLoveGame()->EnableHint();
  arrow->SetArrow(RectOf(window->GetDailyQuestPanel()), {-33, -50}, 40);  // At the wish to be stroked.
  co_await hint->ShowHintAndWait(Message(CatHasName() ? "tutorial_first_daily_3" : "tutorial_first_daily_3_unnamed"));
  hint->HideHint();
  arrow->HideArrow();
  co_await window->GetLoveGame()->WaitForFinish();

  Analytics::SendTutorialEvent("first_daily_quest_love_game_complete");
  hint->ShowHint(Message("tutorial_first_daily_4"));
  arrow->SetArrow(RectOf(window->GetDailyQuestPanel()), {-33, -160}, 40);  // At the gift that the wishes bring.
  co_await hint->ShowHintAndWait(Message("tutorial_first_daily_4"));
  arrow->HideArrow();
  hint->HideHint();
  window->ShowBackButton();
  arrow->SetArrow(window->GetBackButtonContainer(), {60, -30}, 135);
  co_await TutorialUtils::WaitForClickOn(window->GetBackButton());
  arrow->HideArrow();
  co_await G::windows->WaitForWindowClose<PetWindow>();
  Analytics::SendTutorialEvent("first_daily_quest_step_complete");
}

}  // namespace mochi
