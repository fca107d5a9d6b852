// What stands behind a win's reward: how many coins, which dresses, and the granting of both.
#pragma once

#include <map>

#include "config/conf_ref.h"
#include "core/prelude.h"
#include "m3/flow/levels/match_three_reward.h"

namespace mochi {

class IConfigReader;
class IRewardApplicator;
class IShopNovelties;
class MatchThreePlayToken;
struct ConfChipVictoryReward;
struct ProtoClothesStore;

// Finds the dresses that a level opens, kept apart so that the calculator needs no knowledge of
// the shop.
class IM3StuffUnlocker : public Object {
 public:
  virtual std::vector<uint32_t> GetUnlockedStuff(const MatchThreePlayToken& token) const = 0;
};

class IM3RewardCalculator : public Object {
 public:
  // Reads the token's result and config, so the result must be filled in and the config set before
  // the call.
  virtual MatchThreeReward GetReward(const MatchThreePlayToken& token) const = 0;
};

class IM3RewardApplicator : public Object {
 public:
  // Pays on every call and keeps no record of what was paid, so a win must be passed once.
  virtual void Grant(const MatchThreeReward& reward) = 0;
};

class M3StuffUnlocker : public IM3StuffUnlocker {
 public:
  explicit M3StuffUnlocker(Ref<IConfigReader> config_reader);

  std::vector<uint32_t> GetUnlockedStuff(const MatchThreePlayToken& token) const override;

 private:
  // Must stay declared before `dress_table_`: members are initialised in this order, and the table
  // is read through this one after the constructor's argument has been moved from.
  Ref<IConfigReader> config_reader_;
  ConfRef<ProtoClothesStore> dress_table_;
};

class M3RewardCalculator : public IM3RewardCalculator {
 public:
  // Throws when a kind of chip is listed twice.
  M3RewardCalculator(const std::vector<ConfChipVictoryReward>& chip_victory_rewards, Ref<IM3StuffUnlocker> unlocker);

  MatchThreeReward GetReward(const MatchThreePlayToken& token) const override;

 private:
  // Coins for one leftover chip, by the chip's name. Values are kept as configured, and
  // `GetReward` treats negative ones as 0.
  std::map<std::string, int> chip_rewards_;
  Ref<IM3StuffUnlocker> unlocker_;
};

class M3RewardApplicator : public IM3RewardApplicator {
 public:
  M3RewardApplicator(Ref<IRewardApplicator> applicator, Ref<IShopNovelties> novelties, uint32_t coins_proto_id)
      : applicator_(std::move(applicator)), novelties_(std::move(novelties)), coins_proto_id_(coins_proto_id) {}

  void Grant(const MatchThreeReward& reward) override;

 private:
  Ref<IRewardApplicator> applicator_;
  Ref<IShopNovelties> novelties_;
  // The item that the total is granted as.
  uint32_t coins_proto_id_;
};

}  // namespace mochi
