/*
 * Writes a level profile as the text of a config file. SaveLevelToConfig first merges repeated
 * targets, then LevelText joins the named properties that the small formatting helpers build.
 * Simple values become plain properties, while targets, walls and slots become lists of template
 * macros. The result isn't strict JSON, as it contains macro calls and has a comma after the last
 * property.
 */
#include "m3/core/level/level_config_helper.h"

#include "engine/services/files.h"

namespace mochi::LevelConfigHelper {
namespace {

// Enumerations and flags are written as their numbers.
template <class T>
std::string Text(const T& value) {
  // The cast is needed because fmt has no default format for scoped enumerations, and it turns a
  // flag into 1 or 0 instead of true or false.
  if constexpr (std::is_enum_v<T> || std::is_same_v<T, bool>) {
    return std::to_string(static_cast<int32_t>(value));
  } else {
    return ::fmt::format("{}", value);
  }
}

std::string Quoted(std::string_view text) { return ::fmt::format("\"{}\"", text); }

template <class Item>
std::vector<std::string> Texts(const std::vector<Item>& items, const auto& to_text) {
  std::vector<std::string> texts;
  std::ranges::transform(items, std::back_inserter(texts), to_text);
  return texts;
}

// A string goes in as it is, so a caller that wants a quoted value passes it through Quoted first.
// Lists arrive here already formatted.
std::string Property(std::string_view name, const auto& value) {
  return ::fmt::format("\t\"{}\": {},\n", name, Text(value));
}

template <class Item>
std::string ListProperty(std::string_view name, const std::vector<Item>& items) {
  // An empty list stays on one line as []; otherwise each item gets its own line, with commas only
  // between them.
  return Property(
      name, items.empty() ? "[]" : ::fmt::format("[\n\t\t{}\n\t]", ::fmt::join(Texts(items, Text<Item>), ",\n\t\t")));
}

std::string Macro(std::string_view name, const auto&... arguments) {
  // The arguments become strings first, as they differ in type and a vector holds only one. The
  // comma and line break at the end are why MacroList joins its macros with nothing in between.
  return ::fmt::format("\t\t<%{}({})%>,\n", name, ::fmt::join(std::vector{Text(arguments)...}, ", "));
}

std::string MacroList(std::string_view name, const auto& items, const auto& to_macro) {
  return Property(name, ::fmt::format("[\n{}\t]", ::fmt::join(Texts(items, to_macro), "")));
}

std::string GetSlotTags(const std::vector<std::string>& tags) {
  return ::fmt::format("[{}]", ::fmt::join(Texts(tags, Quoted), ", "));
}

std::string TargetMacro(const LevelProfileTarget& target) {
  return Macro("GET_TARGET", target.type, target.sub_type, target.count);
}

std::string WallMacro(int2 wall) { return Macro("GET_VECTOR", wall.x, wall.y); }

std::string SlotMacro(const Ref<SlotSettings>& slot) {
  const SlotSettings& cell = *slot;
  // The macro's arguments have no names, so their order is the format: a new one in the middle
  // would shift those behind it.
  return Macro("GET_SLOT", cell.position.x, cell.position.y, cell.generator, cell.teleport.x, cell.teleport.y,
               cell.color_id, cell.block_color_id, GetSlotTags(cell.tags), cell.gravity, Quoted(cell.chip),
               cell.jelly_level, Quoted(cell.jam), Quoted(cell.block_type), cell.block_level, cell.stone_level,
               cell.block_direction, cell.stone_type, cell.block_creature_rule, cell.live_block_type,
               cell.need_to_show_gravity);
}

std::string LevelText(const LevelProfile& profile) {
  const std::string parts[] = {
      Property("class", Quoted("ConfMatchThreeLevelInfo")),
      "<%INC(\"/macro.inc.php\")%>\n",
      Property("level", profile.level),
      Property("width", profile.width),
      Property("height", profile.height),
      ListProperty("spawned_colors_ids", profile.spawned_colors_ids),
      ListProperty("spawned_colors_weights", profile.spawned_colors_weights),
      Property("spawn_stone_portion", profile.spawn_stone_portion),
      ListProperty("spawned_stones", profile.spawned_stones),
      Property("random", profile.random),
      Property("entropy", profile.entropy),
      Property("limitation", profile.limitation),
      Property("limit", profile.limit),
      MacroList("targets", profile.targets, TargetMacro),
      Property("target_sugar_drops_count", profile.target_sugar_drops_count),
      Property("sugar_drops_on_field_max", profile.sugar_drops_on_field_max),
      Property("growing_portion", profile.growing_portion),
      Property("initial_growing_portion", profile.initial_growing_portion),
      Property("growing_target", profile.growing_target),
      Property("growing_generation_options", profile.growing_generation_options),
      MacroList("slots", profile.slots, SlotMacro),
      MacroList("wall_vertical", profile.wall_vertical, WallMacro),
      MacroList("wall_horizontal", profile.wall_horizontal, WallMacro),
      Property("basket_size_multiplier", profile.basket_size_multiplier),
  };
  return ::fmt::format("{{\n{}}}", ::fmt::join(parts, ""));
}

// Whether `later` is now part of `first`.
bool CombineSameTargets(LevelProfileTarget& first, const LevelProfileTarget& later) {
  if (first.type != later.type) return false;
  // A unique goal keeps its first entry with that entry's count; a later one is dropped whatever
  // its sub type or count.
  if (EnumMatchThreeGoalExtensions::IsGoalMustBeUnique(first.type)) return true;
  // Two targets that both have a count below 1 stay separate entries. Counts of 5 and 3 make the
  // first one 8.
  if (first.sub_type != later.sub_type || (first.count < 1 && later.count < 1)) return false;
  first.count += later.count;
  return true;
}

}  // namespace

void CheckForSameTargets(std::vector<LevelProfileTarget>& targets) {
  std::vector<LevelProfileTarget> merged;
  for (const LevelProfileTarget& target : targets) {
    const auto takes_it = [&](LevelProfileTarget& first) { return CombineSameTargets(first, target); };
    // takes_it changes the entry it matches and none_of stops there, so a target is merged into
    // one entry at most. Two of the same kind with 3 and 2 and another kind between them become
    // one with 5, followed by the other.
    if (std::ranges::none_of(merged, takes_it)) merged.push_back(target);
  }
  targets = std::move(merged);
}

void SaveLevelToConfig(LevelProfile& profile, const std::filesystem::path& save_path) {
  // Merges in the caller's profile, not in a copy, so the profile has the same targets as the file
  // afterwards.
  CheckForSameTargets(profile.targets);
  engine::WriteFileAtomically(save_path, LevelText(profile));
}

}  // namespace mochi::LevelConfigHelper
