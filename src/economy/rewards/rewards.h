// Every gain of the player but a real-money purchase goes through here. Reached as `G::engine->rewards`.
#pragma once

#include "config/quests.h"
#include "core/prelude.h"

namespace mochi {

// An amount of a stock, experience for a room, or both.
struct Reward {
  static const Reward Null;

  static Reward From(const ConfCountable& conf) { return {.proto_id = conf.proto_id, .amount = conf.amount}; }
  static Reward From(const ConfPrice& conf) { return {.proto_id = conf.proto_id, .amount = conf.amount}; }
  static std::vector<Reward> CountableListToRewardList(const std::vector<ConfCountable>& list);

  bool IsEmpty() const { return (proto_id == 0 || amount == 0) && (unit_id == 0 || xp == 0); }

  uint32_t proto_id = 0;
  uint32_t amount = 1;
  uint32_t unit_id = 0;  // The room's prototype.
  uint32_t xp = 0;
};

inline constexpr Reward Reward::Null{};

class IRewardApplicator : public Object {
 public:
  virtual void Grant(const Reward& reward) = 0;
};

class Rewards : public IRewardApplicator {
 public:
  void Grant(const Reward& reward) override;
  void Grant(const ConfCountable& reward) { Grant(Reward::From(reward)); }
  template <class T>
  void Grant(const std::vector<T>& rewards) {
    for (const T& reward : rewards) Grant(reward);
  }

  // Grants it once the player has closed the window.
  Routine GrantWithWindow(ConfCountable reward);
  // Grants it, and then lasts for as long as its windows do.
  Routine GrantQuestReward(ConfTaskReward quest_reward);
  // The two halves of that: what the reward gives, at once (stocks, a dress, a room opened), and what the player is
  // shown of it, with the room's kitten to adopt.
  void GrantQuestRewardAtOnce(const ConfTaskReward& quest_reward);
  Routine ShowQuestReward(ConfTaskReward quest_reward);
  // A game stopped after a room was opened and before its kitten was chosen offers the kitten once it is at home.
  void ResumeKittenAdoption(const ConfTaskReward& quest_reward);

 private:
  Routine ShowQuestRoomReward(ConfTaskReward quest_reward);
  static Routine ResumeWhenAtHome(ConfTaskReward quest_reward);
  static Routine ShowTaskRewardRoutine(std::vector<ConfCountable> rewards);
  static Routine ShowMochisWindow();
};

}  // namespace mochi
