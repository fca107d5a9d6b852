/*
 * Decides whether a chip may take part in a match and shows the effect of its destruction.
 */
#include "m3/pieces/chips/chip_extensions.h"

#include "core/scene/hierarchy.h"
#include "engine/animation/particle_system.h"
#include "m3/core/field/field_assistant.h"
#include "m3/core/generation/destruction_fx_factory.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "m3/pieces/piece_utils.h"

namespace mochi::ChipExtensions {

bool IsMatchable(const Ref<Chip>& chip) {
  // These cheap tests also guard the later ones, which use the chip's cell and logic untested.
  if (!chip || !chip->slot || chip->destroying || chip->is_moving || chip->id == Chip::UNCOLORED_ID) return false;
  // A chip that is held for a rainbow must still be there when the rainbow lands.
  return chip->destroyable && chip->logic->IsMatchable() && !HasNeighborBlockingMatching(chip->slot);
}

bool HasNeighborBlockingMatching(const Ref<Slot>& slot) {
  return std::ranges::any_of(Utils::straightSides, [&](EnumSide side) {
    const Ref<Slot> neighbor = slot->GetReachableNearbySlot(side);
    // A missing neighbour fails the first test, so the second never sees null.
    return SlotGravity::CanSlotAcceptNewChip(neighbor) && neighbor->IsDirectlyReachableFromChipGenerator();
  });
}

void StartDestructionFx(const Ref<Chip>& chip, const DestroyChipParameters& parameters) {
  // Without a named effect the factory chooses one for the chip.
  if (parameters.effect_name.empty())
    return FieldAssistant::main->chip_destruction_fx_factory->Create(chip, Slot::folder);

  const Ref<SceneObject> effect =
      PieceUtils::MakeCopy(Assets::Require<Template>("Prefabs/" + parameters.effect_name), chip->owner().position());
  // Only effects with this in their name are tinted; others keep their own colours.
  if (parameters.effect_name.find("hammer_destroy_fx") == std::string::npos) return;
  for (const char* path : {"chip_destroy", "chip_destroy/explode_dots_add"}) {
    // The chip needs an id from 0 to 11 here, as at() throws for any other.
    GetChild<ParticleSystem>(effect, path)->start_color = Chip::colors.at(chip->id);
  }
}

}  // namespace mochi::ChipExtensions
