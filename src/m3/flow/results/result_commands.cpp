/*
 * Runs the steps that follow a level: each command opens a window or starts an effect and, where
 * there is something to watch, returns a routine that lasts until it is gone. That is what keeps
 * the next command from starting too early. The screen's two closing calls instead hand over to
 * the game's trip home, telling it whether the level was won or lost.
 */
#include "m3/flow/results/result_commands.h"

#include "analytics/share/share_manager.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/pendings/pending_stock.h"
#include "config/game_enums.h"
#include "config/game_settings.h"
#include "core/scene/components.h"
#include "core/scene/hierarchy.h"
#include "engine/scene/scene.h"
#include "engine/ui/text/label.h"
#include "m3/flow/windows/result_windows.h"
#include "ui/object_templates.h"
#include "ui/sound/audio_assistant.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"
#include "ui/windows/info_window.h"
#include "ui/windows/splash_notices.h"

namespace mochi {
namespace {

// Takes the window by value so that the coroutine holds its own reference across frames. It ends
// when the window is hidden or the reference becomes empty.
Routine WaitWhileVisible(Ref<Window> window) {
  co_await WaitWhile([&] { return window && window->IsVisible(); });
}

}  // namespace

void M3Screen::CloseWithLossMessage() { G::game->StartToGoHome(EnumSwitchScreenType::M3_LOSS); }
void M3Screen::CloseWithVictoryMessage() { G::game->StartToGoHome(EnumSwitchScreenType::M3_WIN); }

Routine MatchThreeVictoryCommand::OnExecute() {
  G::windows->ShowWindow<VictoryWindow>(reward_);
  return G::windows->WaitForWindowClose<VictoryWindow>();
}

Routine NowAvailableCommand::OnExecute() {
  const std::vector<uint32_t> unlocks = play_token_->GetReward().unlocks;
  // An empty routine ends the command at once, with no window.
  if (play_token_->by_debug_reason || unlocks.empty()) return {};
  return WaitWhileVisible(G::windows->ShowWindow<NowAvailableWindow>(unlocks));
}

Routine GivePawsCommand::OnExecute() {
  G::engine->event_manager->FireEvent(EnumEventType::GET_PAWS);
  co_await NextFrame();
}

Routine GameoverCommand::OnExecute() { return WaitWhileVisible(G::windows->ShowWindow<GameoverWindow>()); }

Routine FacebookShareCommand::OnExecute() {
  const Callback<> share(share_manager_, &IShareManager::SharePostToSocial);
  return WaitWhileVisible(G::windows->ShowWindow<InfoWindow>(
      L::T("Play with friends"), L::T("Tell your friends in Facebook about our game and get reward!"), L::T("Share"),
      /*show_ok_btn=*/true, share, /*show_close_btn=*/true));
}

void GiveGoldCommand::OnAdd() {
  // Captured on adding and not on executing, so the counter already holds the coins back while
  // earlier commands run.
  pending_reward_ = PendingStockUtil::Capture(G::engine->settings->money, money_amount_);
}

Routine GiveGoldCommand::OnExecute() {
  // Releases the held coins on every way out, including the early return without animation. After
  // the hand-over below it finds only an empty holder. It uses `this`, so the command must outlive
  // its routine.
  const ScopeExit release([this] { pending_reward_.Dispose(); });
  if (!show_animation_) co_return;
  const Ref<SceneObject> coins = ObjectTemplates::New("interface_anim/Prefabs/money_fly_resources");
  co_await NextFrame();
  // Moves the hold to the flying coins, which decide from here on when the counter may show the
  // amount.
  EnsureComponent<PendingRewardView>(coins)->pending_reward = std::exchange(pending_reward_, {});
  GetChild<Label>(coins, "money_fly/bonus_fly_resources/bonus_base/reward_tf")->set_text(Format("+{0}", money_amount_));
  coins->SetParent(Scene::Find("UI"), Keep::Local);
  coins->set_local_position(kZero);
  coins->set_local_scale(kOne);
  AudioAssistant::TryShot("gems_fly_up");
  // Nothing in this routine destroys the coins; the command lasts until their object is gone.
  co_await WaitUntil([&] { return !coins; });
}

}  // namespace mochi
