/*
 * Names the fields by which a level profile and its parts are described, and loads the design-time
 * levels from their templates. The description of Level contains a LevelProfile, whose own
 * description covers the targets, walls and cells. GetAllLevels then numbers the loaded levels by
 * template name and sorts them.
 */
#include "m3/core/level/level.h"

#include <charconv>

#include "ui/object_templates.h"

namespace mochi {

void DescribeType(Description<int2>& d) {
  d.Field("x", &int2::x);
  d.Field("y", &int2::y);
}

void DescribeType(Description<LevelProfileTarget>& d) {
  d.Field("type", &LevelProfileTarget::type);
  d.Field("sub_type", &LevelProfileTarget::sub_type);
  d.Field("count", &LevelProfileTarget::count);
}

void DescribeType(Description<SlotSettings>& d) {
  d.Field("position", &SlotSettings::position);
  d.Field("gravity", &SlotSettings::gravity);
  d.Field("generator", &SlotSettings::generator);
  d.Field("teleport", &SlotSettings::teleport);
  d.Field("chip", &SlotSettings::chip);
  d.Field("color_id", &SlotSettings::color_id);
  d.Field("jelly_level", &SlotSettings::jelly_level);
  d.Field("jam", &SlotSettings::jam);
  d.Field("block_type", &SlotSettings::block_type);
  d.Field("block_level", &SlotSettings::block_level);
  d.Field("stone_level", &SlotSettings::stone_level);
  d.Field("block_color_id", &SlotSettings::block_color_id);
  d.Field("block_direction", &SlotSettings::block_direction);
  d.Field("tags", &SlotSettings::tags);
  d.Field("stone_type", &SlotSettings::stone_type);
  d.Field("block_creature_rule", &SlotSettings::block_creature_rule);
  d.Field("need_to_show_gravity", &SlotSettings::need_to_show_gravity);
  d.Field("live_block_type", &SlotSettings::live_block_type);
}

// The profile's level number isn't among these fields; GetAllLevels sets it afterwards.
void DescribeType(Description<LevelProfile>& d) {
  d.Field("width", &LevelProfile::width);
  d.Field("height", &LevelProfile::height);
  d.Field("spawned_colors_ids", &LevelProfile::spawned_colors_ids);
  d.Field("spawned_colors_weights", &LevelProfile::spawned_colors_weights);
  d.Field("spawn_stone_portion", &LevelProfile::spawn_stone_portion);
  d.Field("spawned_stones", &LevelProfile::spawned_stones);
  d.Field("random", &LevelProfile::random);
  d.Field("entropy", &LevelProfile::entropy);
  d.Field("limitation", &LevelProfile::limitation);
  d.Field("limit", &LevelProfile::limit);
  d.Field("targets", &LevelProfile::targets);
  d.Field("target_sugar_drops_count", &LevelProfile::target_sugar_drops_count);
  d.Field("sugar_drops_on_field_max", &LevelProfile::sugar_drops_on_field_max);
  d.Field("growing_portion", &LevelProfile::growing_portion);
  d.Field("initial_growing_portion", &LevelProfile::initial_growing_portion);
  d.Field("growing_target", &LevelProfile::growing_target);
  d.Field("growing_generation_options", &LevelProfile::growing_generation_options);
  d.Field("wall_vertical", &LevelProfile::wall_vertical);
  d.Field("wall_horizontal", &LevelProfile::wall_horizontal);
  d.Field("basket_size_multiplier", &LevelProfile::basket_size_multiplier);
  // A setter rather than a field, as the data lists plain cells while the profile keeps a clone of
  // each. It appends, so cells already in the profile stay in front of the new ones.
  d.Setter("slots", [](LevelProfile& profile, const std::vector<SlotSettings>& cells) {
    for (const SlotSettings& cell : cells) profile.slots.push_back(cell.GetClone());
  });
}

REGISTER_COMPONENT(Level);

void Level::Describe(Description<Level>& d) { d.Field("profile", &Level::profile); }

std::vector<Ref<Level>> Level::GetAllLevels() {
  std::vector<Ref<Level>> levels;
  // Not packed: for design-time tools, as the game's levels are configs.
  for (const Ref<Template>& source : ObjectTemplates::LoadAll<Template>("levels")) {
    // Read from the template's root without instantiating it, since a Level destroys its object in
    // OnCreate.
    const Ref<Level> level = source->root()->GetComponent<Level>();
    if (!level) continue;
    // Written into the template's own component, not into a copy. A name that can't be read gives
    // INVALID_INDEX, and the level is still listed.
    level->profile.level = ExtractLevelIndex(source->name());
    levels.push_back(level);
  }
  // Levels with an unreadable name come first, having -1, and equal numbers keep the order in
  // which they were loaded.
  std::ranges::stable_sort(levels, {}, GetIndex);
  return levels;
}

// Accepts a name that starts with "Level" and holds exactly one run of digits with a value above
// 0. "Level 7" gives 7, while "Level 1-2", "Level 0" and "My Level 3" are logged and give -1.
int32_t Level::ExtractLevelIndex(const std::string& name) {
  constexpr char kDigits[] = "0123456789";
  const size_t first = name.find_first_of(kDigits);
  if (name.starts_with("Level") && first != name.npos) {
    int32_t index = 0;
    // Parsing stops at the first character that is no digit, and end points there. A number too
    // big for int32_t leaves index at 0, so the test below refuses it.
    const char* end = std::from_chars(&name[first], &name[name.size()], index).ptr;
    if (index > 0 && name.find_first_of(kDigits, end - name.data()) == name.npos) return index;
  }
  Log::Errorf("Unable detect level index - {0} is a wrong level name", name);
  return INVALID_INDEX;
}

}  // namespace mochi
