/*
 * Turns the stored match-three settings into tables and keeps them. The first call to a getter
 * loads or builds its table, and later calls return the same one. Most tables are built from
 * settings(), which reads through store(): a replacement reader if one was given, otherwise the
 * engine's. The tables are never rebuilt, so references and pointers into them stay good as long
 * as the Config does. The functions in ConfigExtensions search these tables and the tips.
 */
#include "m3/core/settings/config.h"

#include "app/engine.h"
#include "config/hints.h"
#include "config/m3_level.h"
#include "config/m3_tables.h"
#include "config/store/extensible_configs.h"

namespace mochi {
namespace {

// A type of its own for the replacement reader, so that Immortal can hold it separately from other
// objects.
struct OwnStore {
  Ref<IConfigReader> store;
};

template <class Entry, class Convert>
auto Converted(const std::vector<Entry>& entries, Convert convert) {
  // The call inside decltype is never run; it only gives the element type, so an empty list is
  // fine.
  std::vector<decltype(convert(entries.front()))> converted;
  std::ranges::transform(entries, std::back_inserter(converted), convert);
  return converted;
}

// Returns a reference into the entry, which must outlive its use.
const std::string& ContentName(const auto& entry) {
  return entry.content_name.empty() ? entry.name : entry.content_name;
}

// Colour comes before stone, and stone before butterfly. A goal with neither of the first two gets
// its butterfly value, whatever that is.
int32_t SubTypeOf(const ConfGoal& goal) {
  if (goal.color != EnumColor::NoColor) return static_cast<int32_t>(goal.color);
  if (goal.stone != EnumStone::NoStone) return static_cast<int32_t>(goal.stone);
  return static_cast<int32_t>(goal.butterfly);
}

template <class Entry>
const Entry* FindNamed(const std::vector<Entry>& entries, std::string_view name) {
  const auto found = std::ranges::find(entries, name, &Entry::name);
  return found == entries.end() ? nullptr : &*found;
}

// The entry at the level's own position wins over an earlier one.
template <class Entry>
const Entry* FindForLevel(const std::vector<Entry>& entries, int32_t level_id) {
  // Quick path for tables laid out by level: level 7 at index 7 is found in one step. If the table
  // starts with level 1, level 7 lies at index 6 and the search below finds it. A negative id goes
  // straight to the search.
  if (level_id >= 0 && level_id < std::ssize(entries) && entries[level_id].level_id == level_id)
    return &entries[level_id];
  const auto found = std::ranges::find(entries, level_id, &Entry::level_id);
  return found == entries.end() ? nullptr : &*found;
}

ConfRef<ConfTipsTable> TipsOf(Config& config, EnumMarketingGroup group) {
  const ConfTestLevelsGroupsTable& table = config.levels_groups_table();
  const auto found = std::ranges::find(table.marketing_group, group, &ConfTestLevelsGroup::type);
  return Config::LoadTipsTable(found == table.marketing_group.end() ? table.default_group.tips : found->tips);
}

}  // namespace

IConfigReader& Config::store() {
  const Ref<IConfigReader>& own = Immortal<OwnStore>().store;
  return own ? *own : Engine::conf();
}

// Call it before the first getter: tables already built keep what they read from the earlier
// store. A null reader brings back the engine's.
void Config::UseStore(Ref<IConfigReader> store) { Immortal<OwnStore>().store = std::move(store); }

const ProtoMatchThreeSettings& Config::settings() {
  if (!settings_) settings_ = store().Get<ProtoMatchThreeSettings>("@match_three/settings");
  return *settings_;
}

const ConfTestLevelsGroupsTable& Config::levels_groups_table() {
  if (!levels_groups_table_) levels_groups_table_ = LoadTestLevelsGroupsTable();
  return *levels_groups_table_;
}

const std::vector<BlockConfig>& Config::blocks() {
  if (blocks_) return *blocks_;
  // The settings hold these flags as numbers; anything other than 0 counts as true.
  return blocks_.emplace(Converted(settings().blockers, [](const ConfBlocker& block) {
    return BlockConfig{block.name,      ContentName(block), block.short_name,    block.levels,
                       block.chip != 0, block.color != 0,   block.direction != 0};
  }));
}

const std::vector<ChipConfig>& Config::chips() {
  if (chips_) return *chips_;
  return chips_.emplace(Converted(settings().chips, [](const ConfChipInfo& chip) {
    return ChipConfig{chip.name, ContentName(chip), chip.color != 0, chip.short_name};
  }));
}

const std::vector<ConfCombination>& Config::combinations() {
  if (!combinations_)
    std::ranges::stable_sort(combinations_.emplace(settings().combinations), {}, &ConfCombination::priority);
  return *combinations_;
}

const std::vector<ChipsSwappingConfig>& Config::mixes() {
  if (mixes_) return *mixes_;
  return mixes_.emplace(Converted(settings().mixes, [](const ConfMixInfo& mix) {
    // Only the first two chips are used; further ones are ignored.
    Error::Verify(mix.chips.size() >= 2, "A mix needs two chips");
    return ChipsSwappingConfig{mix.chips[0], mix.chips[1]};
  }));
}

const std::map<std::string, BombConfig>& Config::bombs() {
  if (bombs_) return *bombs_;
  // Filled as a local and moved into the member once complete, so an exception midway leaves
  // bombs_ unset rather than half filled.
  std::map<std::string, BombConfig> bombs;
  for (const ConfBomb& bomb : settings().bombs) {
    Error::Verify(bombs.try_emplace(bomb.chip_type, bomb).second, "The bomb {0} is described twice", bomb.chip_type);
  }
  return bombs_.emplace(std::move(bombs));
}

const Config::Goals& Config::goals() {
  if (goals_) return *goals_;
  Goals goals;
  // The map points at goals inside settings_, which stays loaded along with it. The key joins id
  // and sub-type, so one goal in two colours makes two entries, while a repeated pair is an error.
  for (const ConfGoal& goal : settings().goals) {
    const bool is_new = goals.try_emplace({goal.id, SubTypeOf(goal)}, &goal).second;
    Error::Verify(is_new, "The goal {0} of sub-type {1} is described twice", EnumName(goal.id), SubTypeOf(goal));
  }
  return goals_.emplace(std::move(goals));
}

const ConfGoal& Config::GetGoal(EnumMatchThreeGoal type, int32_t sub_type) {
  // Both calls to goals() give the same cached map, so the iterators can be compared.
  if (const auto found = goals().find({type, sub_type}); found != goals().end()) return *found->second;
  Error::Throw(Format("Unable find config for goal {0} and color={1}. Did you forget to add it to {2}::goals?",
                      EnumName(type), sub_type, settings().strid));
}

// This loader and those below ask the store on each call, and Config keeps none of their results
// itself; levels_groups_table() is the cached way to the groups.
ConfRef<ConfHintsTable> Config::LoadHintsTable() { return store().Get<ConfHintsTable>("@game/hints_table"); }

ConfRef<ConfTipsTable> Config::LoadTipsTable(uint32_t id) { return store().Get<ConfTipsTable>(id); }

ConfRef<ConfTestLevelsGroupsTable> Config::LoadTestLevelsGroupsTable() {
  return store().Get<ConfTestLevelsGroupsTable>("@match_three/levels_group_table");
}

ConfRef<ProtoMachThreeLevelTable> Config::LoadLevelsTableConfig(uint32_t id) {
  return store().Get<ProtoMachThreeLevelTable>(id);
}

ConfRef<ConfMatchThreeLevelInfo> Config::LoadLevelConfig(std::string_view strid) {
  return store().Get<ConfMatchThreeLevelInfo>(strid);
}

ConfRef<ConfMatchThreeLevelInfo> Config::LoadLevelConfig(uint32_t id) {
  return store().Get<ConfMatchThreeLevelInfo>(id);
}

ConfRef<OldConfMatchThreeLevelInfo> Config::LoadOldLevelConfig(std::string_view strid) {
  return store().Get<OldConfMatchThreeLevelInfo>(strid);
}

namespace ConfigExtensions {

const std::string& GetStrid(Config& config) { return config.settings().strid; }

const ChipConfig* GetChipConfig(Config& config, std::string_view chip_type) {
  return FindNamed(config.chips(), chip_type);
}

const BlockConfig* GetBlockConfig(Config& config, std::string_view block_type) {
  return FindNamed(config.blocks(), block_type);
}

ConfRef<ConfTip> GetLevelTip(Config& config, int32_t level_id, EnumMarketingGroup group) {
  return FindLevelTip(TipsOf(config, group), level_id);
}

std::optional<std::string> GetLevelHintImageName(Config& config, int32_t level_id, EnumMarketingGroup group) {
  return FindLevelHintImageName(TipsOf(config, group), level_id);
}

ConfRef<ConfTip> FindLevelTip(const ConfRef<ConfTipsTable>& table, int32_t level_id) {
  const ConfTip* tip = FindForLevel(table->tips, level_id);
  // The tip lies inside the table, so its reference is made through the table's own.
  return tip ? table.Part(*tip) : nullptr;
}

std::optional<std::string> FindLevelHintImageName(const ConfRef<ConfTipsTable>& table, int32_t level_id) {
  const ConfLevelHint* hint = FindForLevel(table->hints, level_id);
  // The name is copied out, so the result does not depend on the table staying loaded.
  return hint ? std::optional(hint->sprite_asset_name) : std::nullopt;
}

uint32_t GetPrice(const ConfPrice& price, uint32_t currency_id) {
  return price.proto_id == currency_id ? price.amount : 0;
}

}  // namespace ConfigExtensions
}  // namespace mochi
