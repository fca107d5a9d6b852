// The meta game's side of the levels, reached as `G::engine->m3`: which level is next, its start, and the settling of
// a win or a loss.
#pragma once

#include <map>

#include "config/m3_enums.h"
#include "config/stores.h"
#include "m3/flow/levels/match_three_play_token.h"

namespace mochi {

class ICommandQueue;
class IConfigReader;
class IM3CurrentLevelStorage;
class IM3RewardApplicator;
class LevelTarget;
class Lives;
struct DataMatchThreeResult;

class IM3Windows : public Object {
 public:
  virtual void ShowPlayWindow(const Ref<MatchThreePlayToken>& token) = 0;
  virtual void ShowLossWindow(const Ref<MatchThreePlayToken>& token,
                              Callback<Ref<MatchThreePlayToken>> on_confirmed_lost) = 0;
};

// Sends the player home behind the fitting curtain.
class IM3Screen : public Object {
 public:
  virtual void CloseWithLossMessage() = 0;
  virtual void CloseWithVictoryMessage() = 0;
};

class ILevelProfileGetter : public Object {
 public:
  virtual Ref<LevelProfile> Get(const ConfRef<ConfMatchThreeLevel>& config) const = 0;
};

class LevelProfileGetter : public ILevelProfileGetter {
 public:
  Ref<LevelProfile> Get(const ConfRef<ConfMatchThreeLevel>& config) const override;
};

// How the player has fared at one level.
struct MatchThreeResult {
  DataMatchThreeResult Save() const;
  void Load(const DataMatchThreeResult& row);

  uint32_t table_id = 0;
  uint32_t level_id = 0;
  uint32_t points = 0;
  uint32_t times_played = 0;
  uint32_t times_won = 0;
  uint32_t times_played_before_win = 0;  // Losses since the last win.
};

class MatchThree : public Object {
 public:
  using Token = Ref<MatchThreePlayToken>;

  struct Collaborators {
    Ref<IConfigReader> config_reader;
    Ref<IM3CurrentLevelStorage> player;
    Link<ICommandQueue> commands;
    Ref<IEventManager> event_manager;
    Ref<Lives> lives;
    Ref<IM3Windows> windows;
    Ref<ILevelProfileGetter> profile_getter;
    Ref<IM3RewardApplicator> rewards;
    Ref<IM3RewardCalculator> calculator;
    Ref<IM3Screen> screen;
    std::function<EnumMarketingGroup()> marketing_group;  // The player's, for the levels.
  };

  explicit MatchThree(const Collaborators& with);

  // From 0.
  uint32_t CurrentMainLevel() const;
  bool IsNoMoreLevels() const;
  // Of the table's entry alone, so that the level is not read for it.
  bool IsLevelHard() const;
  bool IsLevelHard(const Token& token) const { return DoesExistTableWithId(token->table_id) && token->IsLevelHard(); }
  bool DoesExistTableWithId(uint32_t id) const;

  // For the current main level.
  Token CreateToken() const;
  // Queues the level's start.
  void Play(const Token& token);

  // All zeros for a level that was never played.
  MatchThreeResult GetResult(uint32_t table_id, uint32_t level_id) const;
  MatchThreeResult GetResult(const Token& token) const { return GetResult(token->table_id, token->level_id); }
  MatchThreeResult GetCurrentResult() const;

  void OnVictory(const Token& token);
  void OnLoss(const Token& token, const Ref<LevelTarget>& goals, bool has_exit_while_playing);
  // Queues what the player sees of the wins or losses since the last call.
  void ResolveEvents();

  void Save(std::vector<DataMatchThreeResult>& rows) const;
  void Load(const std::vector<DataMatchThreeResult>& rows);

  const Ref<Lives> lives;
  const Ref<IM3Windows> windows;
  ConfRef<ProtoMachThreeLevelTable> default_table;
  ConfRef<ProtoMatchThreeStore> store;
  Event<> on_before_m3_victory_command;

 private:
  using Table = ConfRef<ProtoMachThreeLevelTable>;

  void FillingLevelsTables();
  bool DoesLevelHaveVariations(uint32_t level_id) const;
  ConfRef<ConfMatchThreeLevel> GetDefaultConfig(uint32_t level_id) const;
  struct LevelChoice {
    Table table;
    ConfRef<ConfMatchThreeLevel> config;
    EnumMarketingGroup group;
  };

  // Cheap, unlike a token, which holds the level's whole profile.
  LevelChoice ChooseCurrentLevel() const;
  void Persist(MatchThreeResult result);
  void OnConfirmedLost(const Token& token);
  MatchThreeReward GetTotalVisibleReward() const;
  void ProcessWinsOnScene();

  Collaborators with_;
  std::map<EnumMarketingGroup, Table> additional_tables_;
  std::vector<MatchThreeResult> results_;
  std::vector<Token> wins_;
  std::vector<Token> losses_;
};

namespace ProtoMachThreeLevelTableExtensions {

int GetMaxLevelNumber(const ProtoMachThreeLevelTable& table);

}

namespace ProtoMatchThreeStoreExtensions {

inline const ConfStagePurchase& GetBoosterForLimitation(const ProtoMatchThreeStore& store, EnumLevelLimitation limit) {
  return limit == EnumLevelLimitation::Time ? store.out_of_time : store.out_of_moves;
}

}  // namespace ProtoMatchThreeStoreExtensions
}  // namespace mochi
