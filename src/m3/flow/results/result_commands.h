// What the player is shown after a level, one command after another.
#pragma once

#include "app/commands/command.h"
#include "core/disposable.h"
#include "m3/flow/levels/match_three.h"

namespace mochi {

class IShareManager;

class M3Screen : public IM3Screen {
 public:
  void CloseWithLossMessage() override;
  void CloseWithVictoryMessage() override;
};

class MatchThreeVictoryCommand : public Command {
 public:
  explicit MatchThreeVictoryCommand(MatchThreeReward reward) : reward_(std::move(reward)) {}
  Routine OnExecute() override;

 private:
  MatchThreeReward reward_;
};

// Shows what the win has unlocked in the shop, if anything.
class NowAvailableCommand : public Command {
 public:
  explicit NowAvailableCommand(Ref<MatchThreePlayToken> play_token) : play_token_(std::move(play_token)) {}
  Routine OnExecute() override;

 private:
  Ref<MatchThreePlayToken> play_token_;
};

// Tells the quests of the paw, once the player is home.
class GivePawsCommand : public Command {
 public:
  // The flag is kept for the callers' sake; the command is the same either way.
  explicit GivePawsCommand(bool /*debug*/) {}
  Routine OnExecute() override;

  const bool debug = false;
};

class GameoverCommand : public Command {
 public:
  Routine OnExecute() override;
};

class FacebookShareCommand : public Command {
 public:
  explicit FacebookShareCommand(Ref<IShareManager> share_manager) : share_manager_(std::move(share_manager)) {}
  Routine OnExecute() override;

 private:
  Ref<IShareManager> share_manager_;
};

// Lets coins that were granted already fly into their counter, which holds them back until then.
class GiveGoldCommand : public Command {
 public:
  GiveGoldCommand(uint32_t money_amount, bool show_animation)
      : money_amount_(money_amount), show_animation_(show_animation) {}

  void OnAdd() override;
  Routine OnExecute() override;

 private:
  uint32_t money_amount_;
  bool show_animation_;
  Disposable pending_reward_;
};

}  // namespace mochi
