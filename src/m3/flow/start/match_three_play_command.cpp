/*
 * Runs a level's start as one coroutine. It clears the open windows, raises a curtain, puts a new
 * starter on the match-three screen and waits while that starter builds the board and walks the
 * player through the opening windows. The analytics event, the payment and the start signal follow
 * that wait, so a start that stops earlier reaches none of them.
 */
#include "m3/flow/start/match_three_play_command.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "m3/core/session/session_assistant.h"
#include "m3/core/settings/config.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/levels/match_three_analytics.h"
#include "m3/flow/lives/lives.h"
#include "m3/flow/start/match_three_starter.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/screen_switching.h"
#include "ui/window_layer.h"

namespace mochi {

// The earlier run goes at once, so that none of its pieces outlives the start of the new one.
Ref<MatchThreeStarter> MatchThreePlayCommand::CreateMatchThreeStarter() {
  const auto screen = G::engine->screen_manager->Show<ScreenView>(EnumGameScreen::MATCH_THREE);
  if (MatchThreeStarter::root) MatchThreeStarter::root->DestroyNow();
  const auto starter = screen->AddChildTemplate<MatchThreeStarter>(Config::instance().settings().template_);
  starter->owner().set_name(std::string(STARTER_GAME_OBJECT_NAME));
  return starter;
}

Routine MatchThreePlayCommand::OnExecute() {
  G::windows->CloseVisibleStack();
  // Checked ahead of the curtain, because the choice of curtain and of hint already dereferences
  // the token.
  Error::Verify(play_token_.is_set(), "Match three play token is null");
  using enum EnumSwitchScreenType;
  const auto curtain = G::engine->screen_manager->CreateScreenSwitch(play_token_->IsLevelHard() ? HARD_LEVEL : HINT);
  const auto hint = ConfigExtensions::GetLevelHintImageName(Config::instance(), play_token_->level_id + 1,
                                                            play_token_->marketing_group);
  co_await curtain->Show(hint.value_or(""));
  G::game->SetControlMode(New<NoReactionControlMode>());

  // The curtain is captured by copy, as the starter calls the function later, once the board is
  // built and before the goal window opens.
  co_await CreateMatchThreeStarter()->WaitForLoadingDone(play_token_, [curtain] { return curtain->Hide(); });
  MatchThreeAnalytics::AddStartLevel(play_token_);
  G::engine->m3->lives->PayForStartM3();
  SessionAssistant::main->DispatchGameStart();
  co_await NextFrame();
}

}  // namespace mochi
