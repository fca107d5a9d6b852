/*
 * Chooses a stone's content item by kind, makes it and puts its chip into a slot. OnCreate first
 * gathers the names of the stones in the content, which serve as the last resort when a level
 * names no usable kind. Initial stones take their kind and level from the cell's settings, dropped
 * ones are random and whole; both end in PutStone.
 */
#include "m3/core/generation/stone_factory.h"

#include "core/containers/collections.h"
#include "core/scene/components.h"
#include "core/waits.h"
#include "m3/core/field/board_items.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/settings/config.h"
#include "m3/flow/content/content_assistant.h"
#include "m3/pieces/blocks/iblock.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/chips/chip.h"
#include "m3/pieces/chips/stone_chip.h"

namespace mochi {
namespace {

const std::map<EnumStone, std::string> stone_names{{EnumStone::Bowl, "StoneBowl"},
                                                   {EnumStone::Cup, "StoneCup"},
                                                   {EnumStone::Saucer, "StoneSaucer"},
                                                   {EnumStone::Pot, "StonePot"}};

// A level of 0 means a whole stone.
Ref<Chip> PutStone(Slot& slot, const Ref<SceneObject>& item, int level) {
  const auto stone = EnsureComponent<StoneChip>(item);
  slot.set_chip(stone->chip());
  const int whole = StoneChip::max_level_by_type.at(stone->stone_type);
  // For a stone whose highest level is 3, a level of 2 stays 2, while 0 and 5 both give 3.
  stone->level = level > 0 ? std::min(level, whole) : whole;
  // Initialize follows the level, so that it starts from the final value.
  stone->Initialize();
  return stone->chip();
}

}  // namespace

void StoneFactory::OnCreate() {
  for (const ContentItem& entry : EnsureComponent<ContentAssistant>(object())->cItems) {
    if (entry.category == "Stones") available_stone_content_items_.push_back(entry.item->root()->name());
  }
  for (const auto& [kind, name] : stone_names) {
    // A missing stone is logged here, once at creation, and does not stop the others.
    if (Contains(available_stone_content_items_, name)) continue;
    Log::Errorf("Unable find stone's content item for type {0} by name {1}", EnumName(kind), name);
  }
}

void StoneFactory::SetupInitialStone(const Ref<Slot>& slot) {
  const SlotSettings& cell = *slot->settings;
  // A block that cannot hold a chip keeps the stone out, even when the settings ask for one.
  if (cell.chip != "Stone" || (slot->block() && !slot->block()->CanContainChip())) return;
  if (!ConfigExtensions::GetChipConfig(Config::instance(), cell.chip)) return;
  const std::string name = GetStoneChipName(cell.stone_type);
  PutStone(*slot, BoardItems::Place(BoardItems::Make(name), slot->object(), name), cell.stone_level);
}

Ref<Chip> StoneFactory::InstantiateInto(const Ref<Slot>& slot, Vec3 position) {
  const Ref<SceneObject> item = BoardItems::Make(GetRandomStoneNameForCurrentLevel());
  item->set_name("Stone");
  // Must come before PutStone, which gives the slot its new chip: until then the old chip still
  // tells where the stone should appear.
  item->set_position(slot->chip() ? slot->chip()->owner().position() : position);
  return PutStone(*slot, item, 0);
}

std::string StoneFactory::GetStoneChipName(EnumStone stone_type) const {
  if (stone_names.contains(stone_type)) return stone_names.at(stone_type);
  // Any has no name of its own and goes to the random choice without an error; other unnamed kinds
  // are logged and then take the same way.
  if (stone_type != EnumStone::Any) Log::Errorf("Unsupported stone type {0}", EnumName(stone_type));
  return GetRandomStoneNameForCurrentLevel();
}

std::string StoneFactory::GetRandomStoneNameForCurrentLevel() const {
  if (!LevelProfile::main) {
    Log::Error("Attempt to get new stone without LevelProfile.main defined");
    return "";
  }
  // An empty list, or a drawn kind without a name, falls through to a random stone of the content.
  if (const auto& kinds = LevelProfile::main->spawned_stones; !kinds.empty()) {
    const EnumStone kind = Utils::GetRandom(kinds);
    if (stone_names.contains(kind)) return stone_names.at(kind);
    Log::Errorf("Unable find name for stone type {0}", EnumName(kind));
  }
  return Utils::GetRandom(available_stone_content_items_);
}

}  // namespace mochi
