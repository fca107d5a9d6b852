/*
 * Signs the user in and starts the linking of their account, or lets the game start without it.
 */
#include "app/rpc/game_service.h"

#include "app/g.h"
#include "app/game.h"
#include "app/rpc/rpc_manager.h"
#include "engine/services/service.h"
#include "engine/services/sign_in.h"

namespace mochi {
namespace {

// With a user, readiness is left to SaveGameService, which sets it when its routine ends;
// otherwise it must be set here, or the start would wait on.
void OnSignIn(bool success) {
  const auto user = Service<SignIn>().user();
  if (success && user) {
    G::self->StartRoutine(G::self->rpc->SaveGameService(user->id, /*force=*/false, /*show_conn_error=*/true));
  } else {
    G::game->is_ready_to_start = true;
  }
}

}  // namespace

void GameService::Start() {
  Service<SignIn>().Activate();
  Authenticate();
}

void GameService::Authenticate() {
  if (Service<SignIn>().user()) {
    G::game->is_ready_to_start = true;
  } else {
    Service<SignIn>().Authenticate(OnSignIn);
  }
}

PlayerInfo GameService::GetPlayerInfo() {
  // After a sign-out the last details stay.
  if (const auto user = Service<SignIn>().user()) player_ = {user->id, user->name, user->state, "True"};
  return player_;
}

}  // namespace mochi
