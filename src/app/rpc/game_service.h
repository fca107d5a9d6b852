// Signs the player in with the device's game service, whose account finds their game again after a reinstall.
#pragma once

#include "core/prelude.h"

namespace mochi {

struct PlayerInfo {
  std::string ID;
  std::string Username;
  std::string State;
  std::string IsAuthentificated;
};

class GameService : public Object {
 public:
  void Start();
  // Sooner or later, and whatever the outcome, this sets `Game::is_ready_to_start`.
  void Authenticate();
  // Of the user who was last seen signed in.
  PlayerInfo GetPlayerInfo();

 private:
  PlayerInfo player_;
};

}  // namespace mochi
