// Starts a level, and holds the queue until the player can play. Only then is the life taken.
#pragma once

#include "app/commands/command.h"

namespace mochi {

class MatchThreePlayToken;
class MatchThreeStarter;

class MatchThreePlayCommand : public Command {
 public:
  static constexpr std::string_view STARTER_GAME_OBJECT_NAME = "match_three";

  // Test levels belong to a level editor, which the game does not run in.
  static bool IsNotTesting() { return true; }
  // Shows the match-three screen with a fresh level object, in place of an earlier run's.
  static Ref<MatchThreeStarter> CreateMatchThreeStarter();

  explicit MatchThreePlayCommand(Ref<MatchThreePlayToken> token) : play_token_(std::move(token)) {}

  Routine OnExecute() override;

 private:
  Ref<MatchThreePlayToken> play_token_;
};

}  // namespace mochi
