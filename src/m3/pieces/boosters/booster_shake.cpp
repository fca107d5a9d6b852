/*
 * Waits for the board to come to rest, shuffles it and then reports the use, one shake at a time.
 */
#include "m3/pieces/boosters/booster_shake.h"

#include "m3/core/session/session_assistant.h"
#include "m3/flow/levels/match_three_hooks.h"
#include "m3/pieces/boosters/booster_button.h"
#include "m3/pieces/boosters/in_game_booster.h"

namespace mochi {

REGISTER_COMPONENT(BoosterShake);

void BoosterShake::Describe(Description<BoosterShake>& d) {
  d.Method("BoosterActivate", &BoosterShake::BoosterActivate);
}

void BoosterShake::BoosterActivate() {
  // The flag is static, so it holds for every shake button and not just this one.
  if (!busy) StartRoutine(Shaker());
}

Routine BoosterShake::Shaker() {
  busy = true;
  const ScopeExit even_if_the_level_ends([] { busy = false; });
  // Another button may be pressed before the board is still.
  const std::string booster_id = BoosterButton::boosterSelectedId;
  co_await InGameBooster::WaitForIdleBoard(0.1f);
  co_await SessionAssistant::main->Shuffle();
  // Comes last, so a level that ends before the shuffle is done reports no use.
  MatchThreeHooks::BoosterUsed(booster_id);
}

}  // namespace mochi
