/*
 * Picks the player's next level, keeps a result for each level played, and settles wins and losses
 * in two stages. `OnVictory` and `OnLoss` record the counts at once, a win also paying its reward
 * and moving the player on, and the token then waits in a list. `ResolveEvents` turns the lists
 * into commands and a curtain; a confirmed loss calls it directly, while wins wait for a caller.
 * Levels come from the default table unless the player's marketing group has its own entry for
 * that number.
 */
#include "m3/flow/levels/match_three.h"

#include "analytics/share/share_manager.h"
#include "app/commands/command.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "app/stocks/stocks.h"
#include "config/m3_level.h"
#include "config/quests.h"
#include "config/store/config_reader.h"
#include "config/store/extensible_configs.h"
#include "data/saved/player_rows.h"
#include "m3/core/level/level_profile.h"
#include "m3/flow/levels/m3_rewards.h"
#include "m3/flow/levels/match_three_analytics.h"
#include "m3/flow/lives/lives.h"
#include "m3/flow/results/result_commands.h"
#include "m3/flow/start/match_three_play_command.h"

namespace mochi {
namespace {

// The first entry with that level's number. Unset when there is none.
ConfRef<ConfMatchThreeLevel> FindLevel(const ConfRef<ProtoMachThreeLevelTable>& table, uint32_t level_id) {
  // Level ids count from 0 and the tables' indices from 1, so id 4 looks for index 5. The sum is
  // taken in 64 bits, as the largest id would otherwise wrap to 0.
  const auto found = std::ranges::find(table->levels, int64_t{level_id} + 1, &ConfMatchThreeLevel::index);
  return found == table->levels.end() ? nullptr : table.Part(*found);
}

// A world's counts may already be the largest: one more wrapped round to 0, and a dress that a level's wins had
// unlocked was locked again.
void CountOneMore(uint32_t& count) {
  if (count < UINT32_MAX) ++count;
}

auto IsResultOf(uint32_t table_id, uint32_t level_id) {
  return [=](const MatchThreeResult& result) { return result.table_id == table_id && result.level_id == level_id; };
}

}  // namespace

// Unset too for a level that the configs left out, as one whose board no board can hold.
Ref<LevelProfile> LevelProfileGetter::Get(const ConfRef<ConfMatchThreeLevel>& config) const {
  if (!config) return nullptr;
  if (!Engine::conf().EntryExists<ConfMatchThreeLevelInfo>(config->config)) {
    Log::Errorf("Level #{0} cannot be played: the configs have no level #{1}", config->index, config->config);
    return nullptr;
  }
  return LevelProfile::GetLevelProfile(*config);
}

// Filled by position, so the order must follow the row's fields. The player's id is added here and
// dropped again by `Load`.
DataMatchThreeResult MatchThreeResult::Save() const {
  return {G::PLAYER_ID(), table_id, level_id, points, times_played, times_won, times_played_before_win};
}

void MatchThreeResult::Load(const DataMatchThreeResult& row) {
  *this = {row.table_id, row.level_id, row.points, row.times_played, row.times_won, row.times_played_before_win};
}

int ProtoMachThreeLevelTableExtensions::GetMaxLevelNumber(const ProtoMachThreeLevelTable& table) {
  // An empty range has no largest element to read.
  Error::Verify(!table.levels.empty(), "The table {0} has no levels", table.strid);
  return std::ranges::max_element(table.levels, {}, &ConfMatchThreeLevel::index)->index;
}

MatchThree::MatchThree(const Collaborators& with) : lives(with.lives), windows(with.windows), with_(with) {
  // Needs `with_`, which the initialiser list has already set.
  FillingLevelsTables();
  store = with_.config_reader->Get<ProtoMatchThreeStore>("@match_three/store");
}

void MatchThree::FillingLevelsTables() {
  IConfigReader& configs = *with_.config_reader;
  const auto groups = configs.Get<ConfTestLevelsGroupsTable>("@match_three/levels_group_table");
  default_table = configs.Get<ProtoMachThreeLevelTable>(groups->default_group.level_table);
  for (const ConfTestLevelsGroup& group : groups->marketing_group) {
    const Table table = configs.Get<ProtoMachThreeLevelTable>(group.level_table);
    // The map holds one table for each group, and a second one would be dropped silently by
    // `emplace`.
    Error::Verify(additional_tables_.emplace(group.type, table).second, "The group {0} has two level tables",
                  group.type);
  }
}

uint32_t MatchThree::CurrentMainLevel() const { return with_.player->current_level(); }

// Ids start at 0: with 100 levels the last is 99, and a player at 100 has none left.
bool MatchThree::IsNoMoreLevels() const { return default_table->levels.size() <= CurrentMainLevel(); }

bool MatchThree::DoesExistTableWithId(uint32_t id) const {
  return id == default_table->id ||
         std::ranges::any_of(additional_tables_, [&](const auto& entry) { return entry.second->id == id; });
}

// Looks through the tables of all groups, not just the player's.
bool MatchThree::DoesLevelHaveVariations(uint32_t level_id) const {
  return std::ranges::any_of(additional_tables_,
                             [&](const auto& entry) { return !!FindLevel(entry.second, level_id); });
}

MatchThree::LevelChoice MatchThree::ChooseCurrentLevel() const {
  using enum EnumMarketingGroup;
  const uint32_t level_id = CurrentMainLevel();
  // The group is asked for only at a level that some group's table varies; elsewhere the player
  // counts as having none.
  const EnumMarketingGroup group = DoesLevelHaveVariations(level_id) ? with_.marketing_group() : NO_GROUP;
  // Group A plays the default table but keeps its name in the choice. Another group plays its own
  // table if that has the level, and otherwise falls back to the default one as `NO_GROUP`, so the
  // token doesn't credit the group with a level it didn't change.
  if (const auto table = additional_tables_.find(group); group != GROUP_A && table != additional_tables_.end()) {
    if (const auto config = FindLevel(table->second, level_id)) return {table->second, config, group};
  }
  return {default_table, GetDefaultConfig(level_id), group == GROUP_A ? GROUP_A : NO_GROUP};
}

bool MatchThree::IsLevelHard() const {
  // Past the last level the default lookup would log an error.
  if (IsNoMoreLevels()) return false;
  const auto [table, config, group] = ChooseCurrentLevel();
  return config && config->complexity == EnumLevelComplexity::HARD;
}

// A token is made even when no config was found; it then carries an unset one.
MatchThree::Token MatchThree::CreateToken() const {
  const auto [table, config, group] = ChooseCurrentLevel();
  return New<MatchThreePlayToken>(with_.calculator, with_.profile_getter->Get(config), config, table->id,
                                  CurrentMainLevel(), table->strid, group);
}

ConfRef<ConfMatchThreeLevel> MatchThree::GetDefaultConfig(uint32_t level_id) const {
  const std::vector<ConfMatchThreeLevel>& levels = default_table->levels;
  if (level_id < levels.size()) {
    // In a table kept in order, id 4 stands at position 4 with index 5 and needs no search. The
    // search covers tables whose entries are out of order.
    if (std::cmp_equal(levels[level_id].index, level_id + 1)) return default_table.Part(levels[level_id]);
    if (const auto config = FindLevel(default_table, level_id)) return config;
  }
  Log::Errorf("Unable find level #{0} in table {1}", level_id, default_table->strid);
  return nullptr;
}

void MatchThree::Play(const Token& token) { with_.commands->Add(New<MatchThreePlayCommand>(token)); }

// With no levels left this is a blank result, its table id 0 too.
MatchThreeResult MatchThree::GetCurrentResult() const {
  return IsNoMoreLevels() ? MatchThreeResult() : GetResult(ChooseCurrentLevel().table->id, CurrentMainLevel());
}

MatchThreeResult MatchThree::GetResult(uint32_t table_id, uint32_t level_id) const {
  const auto found = std::ranges::find_if(results_, IsResultOf(table_id, level_id));
  return found == results_.end() ? MatchThreeResult{table_id, level_id} : *found;
}

// Replaces the stored result for that table and level or appends the first one, so each pair keeps
// a single entry. Points are stored as 0 whatever the caller passes.
void MatchThree::Persist(MatchThreeResult result) {
  result.points = 0;
  const auto found = std::ranges::find_if(results_, IsResultOf(result.table_id, result.level_id));
  (found == results_.end() ? results_.emplace_back() : *found) = result;
  GameState::MarkNeedSave();
}

void MatchThree::OnVictory(const Token& token) {
  MatchThreeResult result = GetResult(token);
  CountOneMore(result.times_won);
  CountOneMore(result.times_played);
  // Sent after the counting but before the losses are cleared: a first win after 3 losses reports
  // 4 plays and 3 losses before the win, and then stores 0 losses.
  MatchThreeAnalytics::AddWinLevel(token, result);
  result.times_played_before_win = 0;
  Persist(result);

  lives->OnVictoryM3();
  // The reward is paid here; what `ResolveEvents` queues later is for show.
  with_.rewards->Grant(token->GetReward());
  with_.player->set_current_level(CurrentMainLevel() + 1);
  // Fired once the player has moved on, so listeners see the new current level.
  with_.event_manager->FireEvent(EnumEventType::M3_WIN);
  G::engine->stocks->Get("@stock/paws")->Add(1);
  wins_.push_back(token);
}

void MatchThree::OnLoss(const Token& token, const Ref<LevelTarget>& goals, bool has_exit_while_playing) {
  MatchThreeResult result = GetResult(token);
  CountOneMore(result.times_played_before_win);
  CountOneMore(result.times_played);
  MatchThreeAnalytics::AddLoseLevel(token, *goals, result.times_played, has_exit_while_playing);
  // Stored before any window opens, so the loss counts even if the player never confirms it.
  Persist(result);
  // A player who left the level gets no loss window, and the loss is confirmed straight away.
  // Otherwise the window calls back.
  if (has_exit_while_playing) return OnConfirmedLost(token);
  windows->ShowLossWindow(token, {this, &MatchThree::OnConfirmedLost});
}

void MatchThree::OnConfirmedLost(const Token& token) {
  losses_.push_back(token);
  ResolveEvents();
}

void MatchThree::ResolveEvents() {
  // Losses go first, and any wins stay in their list for the next call.
  if (!losses_.empty()) {
    if (!wins_.empty()) Log::Error("Paradox: having losses and victories at same time");
    losses_.clear();
    with_.screen->CloseWithLossMessage();
  } else if (!wins_.empty()) {
    // Comes before the win's own commands are added, so those that a listener adds precede them.
    on_before_m3_victory_command.Fire();
    const MatchThreeReward reward = GetTotalVisibleReward();
    // Zero when, for instance, every win was a debug one.
    if (reward.total() > 0) with_.commands->Add(New<MatchThreeVictoryCommand>(reward));
    with_.screen->CloseWithVictoryMessage();
    ProcessWinsOnScene();
    // Cleared last, since both the total and the scene's commands are read from this list.
    wins_.clear();
  }
}

MatchThreeReward MatchThree::GetTotalVisibleReward() const {
  MatchThreeReward total;
  for (const Token& token : wins_) {
    // `OnVictory` has paid these wins as well, but they are not shown.
    if (token->by_debug_reason) continue;
    const MatchThreeReward reward = token->GetReward();
    total.reward_level += reward.reward_level;
    total.reward_moves += reward.reward_moves;
    total.reward_chips += reward.reward_chips;
  }
  return total;
}

void MatchThree::ProcessWinsOnScene() {
  const auto tutorial = with_.config_reader->Get<ConfTutorial>("@tutorial/tutorial");
  for (const Token& token : wins_) {
    // Strictly greater: with a limit of 5, the first level to announce its unlocks has id 6.
    if (token->level_id > tutorial->do_not_show_unlocks_level) with_.commands->Add(New<NowAvailableCommand>(token));
    // One for each win, matching the paw that `OnVictory` added to the stock.
    with_.commands->Add(New<GivePawsCommand>(false));
  }
  // The wins have already advanced the level, so this holds right after the last level is won.
  if (IsNoMoreLevels()) with_.commands->Add(New<GameoverCommand>());
  const Ref<IShareManager> sharing = G::engine->share_manager;
  if (sharing && sharing->IsNeedToShowSocialShare(CurrentMainLevel()))
    with_.commands->Add(New<FacebookShareCommand>(sharing));
}

void MatchThree::Save(std::vector<DataMatchThreeResult>& rows) const {
  rows.clear();
  for (const MatchThreeResult& result : results_) rows.push_back(result.Save());
}

// Replaces whatever was held, so results not saved before are lost.
void MatchThree::Load(const std::vector<DataMatchThreeResult>& rows) {
  results_.clear();
  for (const DataMatchThreeResult& row : rows) results_.emplace_back().Load(row);
}

}  // namespace mochi
