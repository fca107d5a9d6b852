// The match-three settings, as the tables that the board reads in every frame. Each is built when first asked for.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/conf_ref.h"
#include "config/m3_settings.h"
#include "config/stocks.h"
#include "core/prelude.h"
#include "m3/core/session/chips_swapping_config.h"
#include "m3/pieces/bombs/bomb_config.h"

namespace mochi {

class IConfigReader;
enum class EnumMarketingGroup : int32_t;
struct ConfHintsTable;
struct ConfMatchThreeLevelInfo;
struct ConfTestLevelsGroupsTable;
struct ConfTip;
struct ConfTipsTable;
struct OldConfMatchThreeLevelInfo;
struct ProtoMachThreeLevelTable;

struct ChipConfig {
  std::string name;
  std::string contentName;
  bool color = true;  // Its content item's name ends with the colour.
  std::string shortName;
};

struct BlockConfig {
  std::string name;
  std::string contentName;
  std::string shortName;
  int32_t levelCount = 0;
  bool chip = false;
  bool color = false;
  bool direction = false;
};

class Config {
 public:
  static Config& instance() { return Immortal<Config>(); }

  // The running game's, unless a tool or a test has given one of its own.
  static IConfigReader& store();
  static void UseStore(Ref<IConfigReader> store);

  const ProtoMatchThreeSettings& settings();
  const ConfTestLevelsGroupsTable& levels_groups_table();
  const std::vector<BlockConfig>& blocks();
  const std::vector<ChipConfig>& chips();
  // The lowest priority first.
  const std::vector<ConfCombination>& combinations();
  const std::vector<ChipsSwappingConfig>& mixes();
  const std::map<std::string, BombConfig>& bombs();
  // Throws when the settings lack it.
  const ConfGoal& GetGoal(EnumMatchThreeGoal type, int32_t sub_type);

  static ConfRef<ConfHintsTable> LoadHintsTable();
  static ConfRef<ConfTipsTable> LoadTipsTable(uint32_t id);
  static ConfRef<ConfTestLevelsGroupsTable> LoadTestLevelsGroupsTable();
  static ConfRef<ConfTestLevelsGroupsTable> LoadLevelsGroupsTableConfig() { return LoadTestLevelsGroupsTable(); }
  static ConfRef<ProtoMachThreeLevelTable> LoadLevelsTableConfig(uint32_t id);
  static ConfRef<ConfMatchThreeLevelInfo> LoadLevelConfig(std::string_view strid);
  static ConfRef<ConfMatchThreeLevelInfo> LoadLevelConfig(uint32_t id);
  static ConfRef<OldConfMatchThreeLevelInfo> LoadOldLevelConfig(std::string_view strid);

 private:
  using Goals = std::map<std::pair<EnumMatchThreeGoal, int32_t>, const ConfGoal*>;

  const Goals& goals();

  ConfRef<ProtoMatchThreeSettings> settings_;
  ConfRef<ConfTestLevelsGroupsTable> levels_groups_table_;
  std::optional<std::vector<BlockConfig>> blocks_;
  std::optional<std::vector<ChipConfig>> chips_;
  std::optional<std::vector<ConfCombination>> combinations_;
  std::optional<std::vector<ChipsSwappingConfig>> mixes_;
  std::optional<std::map<std::string, BombConfig>> bombs_;
  std::optional<Goals> goals_;
};

// The searches give null, or nothing, when there is no match.
namespace ConfigExtensions {

const std::string& GetStrid(Config& config);
const ChipConfig* GetChipConfig(Config& config, std::string_view chip_type);
const BlockConfig* GetBlockConfig(Config& config, std::string_view block_type);

// From the tips of that test group, or else of the default one.
ConfRef<ConfTip> GetLevelTip(Config& config, int32_t level_id, EnumMarketingGroup group);
std::optional<std::string> GetLevelHintImageName(Config& config, int32_t level_id, EnumMarketingGroup group);
ConfRef<ConfTip> FindLevelTip(const ConfRef<ConfTipsTable>& table, int32_t level_id);
std::optional<std::string> FindLevelHintImageName(const ConfRef<ConfTipsTable>& table, int32_t level_id);

// 0 in any other currency.
uint32_t GetPrice(const ConfPrice& price, uint32_t currency_id);

}  // namespace ConfigExtensions
}  // namespace mochi
