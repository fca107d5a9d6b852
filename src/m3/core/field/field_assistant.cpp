/*
 * Sets up the factories of a board as the component is created, then makes chips from colour ids
 * and content names. Simple, sugar, growing and bomb chips all end in GiveTo, which names the
 * item, places it and hands it to the cell, while stones come from their own factory. Chip ids
 * count from 0 here, but the field profile and the rigged bag count from 1, and GetNewSimpleChipId
 * converts between them. The level profile, and the field profile or the basket that its random
 * type calls for, must be set before the first draw.
 */
#include "m3/core/field/field_assistant.h"

#include "core/scene/components.h"
#include "m3/core/field/board_items.h"
#include "m3/core/field/field_profile.h"
#include "m3/core/generation/destruction_fx_factory.h"
#include "m3/core/generation/rigged_chip_generator.h"
#include "m3/core/generation/stone_factory.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/session/session_assistant.h"
#include "m3/core/settings/config.h"
#include "m3/flow/content/content_assistant.h"
#include "m3/flow/content/particled_object_pool.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/chips/chip.h"

namespace mochi {
namespace {

Ref<Chip> GiveTo(Slot& slot, const Ref<SceneObject>& item, std::string_view name, Vec3 position) {
  item->set_name(std::string(name));
  // Read before set_chip replaces the old chip. The position passed in counts only for an empty
  // cell.
  item->set_position(slot.chip() ? slot.chip()->owner().position() : position);
  const auto chip = EnsureComponent<Chip>(item);
  slot.set_chip(chip);
  return chip;
}

}  // namespace

REGISTER_COMPONENT(FieldAssistant);

void FieldAssistant::OnCreate() {
  // Set before the other components are added, so that code run by their creation can already find
  // this one.
  main = this;
  EnsureComponent<ContentAssistant>(object());
  session_assistant_ = EnsureComponent<SessionAssistant>(object());

  const Ref<SceneObject> pool = SceneObject::Create("chip_destruction_fx_pool", object());
  pool->AddComponent<TemplateGetter>();
  particled_objects_factory = pool->AddComponent<ParticledObjectPool>();
  chip_destruction_fx_factory = pool->AddComponent<SimpleChipDestructionFxFactory>();
  stone_factory_ = object()->AddComponent<StoneFactory>();
}

std::string FieldAssistant::GetChipContentItemName(const SlotSettings& settings, const ChipConfig& chip_config) {
  const std::string& color = GetChipTypeByColorId(settings.color_id);
  // For these two the type's name is the whole item name, and the chip config is not asked.
  if (settings.color_id == Chip::firstGrowChipIndex || settings.color_id == Chip::secondGrowChipIndex) return color;
  return chip_config.color ? chip_config.contentName + color : chip_config.contentName;
}

const std::string& FieldAssistant::GetChipTypeByColorId(int32_t color_id) {
  // An id out of range takes the nearest end of the table: -1 gives the first type, and an id past
  // the last growing chip gives that chip.
  return Chip::chipTypes[Clamp(color_id, 0, Chip::fourthGrowChipIndex)];
}

// Plain is the rigged bag and Rigged the plain draw: the levels are written that way round.
int32_t FieldAssistant::GetNewSimpleChipId() {
  // The bag and the plain draw count from 1, so a drawn 3 becomes chip id 2. The basket's id is
  // passed on as it is. Its value() throws if no basket was made for the level.
  switch (level_profile_->random) {
    case EnumRandomType::Plain: return RiggedChipGenerator::Generate(field_profile->color_ids()) - 1;
    case EnumRandomType::Rigged: return field_profile->GetRandomColorId() - 1;
    case EnumRandomType::Basket: return basket_.value().GetChipId();
  }
  Error::Throw("Can't generate chip with this random type: " + EnumName(level_profile_->random));
}

Ref<Chip> FieldAssistant::InstantiateNewSimpleChipInto(const Ref<Slot>& slot, Vec3 position) {
  return InstantiateNewSimpleChipTo(slot, position, GetNewSimpleChipId());
}

Ref<Chip> FieldAssistant::InstantiateNewSimpleChipTo(const Ref<Slot>& target_slot, Vec3 position, int32_t id) {
  // Checked before the id is used as an index into the tables below.
  Error::Verify(id >= 0 && id <= Chip::fourthGrowChipIndex, "There is no chip of colour {0}", id);
  // Stages count from 1: id 8 gives stage 1, which is "Grow1", and id 9 gives stage 2.
  if (id >= Chip::firstGrowChipIndex) return GetNewGrowing(target_slot, position, id - Chip::firstGrowChipIndex + 1);
  // Only logged. GiveTo then puts the new chip where the old one is and gives it to the cell.
  if (target_slot->chip()) Log::Errorf("target slot {0} already has chip!", target_slot->ToString());
  return GiveTo(*target_slot, BoardItems::Make(Chip::simpleChipTypes[id]), Chip::simpleChipNames[id], position);
}

Ref<Chip> FieldAssistant::CreateSugarChip(const Ref<Slot>& slot, Vec3 position) {
  return GiveTo(*slot, BoardItems::Make("Sugar"), "Sugar", position);
}

Ref<Chip> FieldAssistant::GetNewStone(const Ref<Slot>& target_slot, Vec3 position) {
  return stone_factory_->InstantiateInto(target_slot, position);
}

Ref<Chip> FieldAssistant::GetNewGrowing(const Ref<Slot>& target_slot, Vec3 position, int32_t stage) {
  // A stage out of range is brought to the nearest one: 0 makes "Grow1" and 7 makes "Grow4".
  const std::string_view name = grow_types[Clamp<int32_t>(stage, 1, grow_types.size()) - 1];
  return GiveTo(*target_slot, BoardItems::Make(name), name, position);
}

Ref<Chip> FieldAssistant::ReplaceCurrentChipByNewBomb(const Ref<Slot>& target_slot, const std::string& bomb_name,
                                                      int32_t bomb_color_id) {
  const ChipConfig* config = ConfigExtensions::GetChipConfig(Config::instance(), bomb_name);
  if (!config) {
    Log::Errorf("Powerup not found {0}", bomb_name);
    return nullptr;
  }
  const std::string color = config->color ? GetChipTypeByColorId(bomb_color_id) : "";
  // Asked of the registry directly, because Make would throw where this method logs and returns
  // null. Both lookups come before the old chip is touched, so a failure leaves the cell as it
  // was.
  const Ref<SceneObject> bomb = ContentAssistant::main->GetItem(config->contentName, color);
  if (!bomb) {
    Log::Errorf("Unable find content item by name {0}", config->contentName);
    return nullptr;
  }
  const Ref<Chip> old_chip = target_slot->chip();
  // Taken before the old chip is hidden, and handed to GiveTo in case the cell no longer has a
  // chip by then.
  const Vec3 position = old_chip ? old_chip->owner().position() : target_slot->position();
  if (old_chip) old_chip->HideChip();
  return GiveTo(*target_slot, bomb, config->contentName + color, position);
}

Ref<Chip> FieldAssistant::ReplaceCurrentChipByNewBomb(const Ref<Slot>& target_slot, const std::string& powerup) {
  const Ref<Chip> chip = target_slot->chip();
  // An empty cell has no colour to pass on, so a random one is drawn. It has no effect on a bomb
  // whose config has no colour.
  return ReplaceCurrentChipByNewBomb(target_slot, powerup, chip ? chip->id : Random::Int(0, Chip::colors.size() - 1));
}

}  // namespace mochi
