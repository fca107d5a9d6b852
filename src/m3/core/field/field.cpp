/*
 * Moves the chips of a board, switches its generators on and off, and picks random cells for new
 * pieces. The gravity and the generators share one set of cells with the board. Each change of a
 * block on a cell sends the generators over the whole board again, to mark the cells they feed.
 * The random pickers differ only in the colours they accept.
 */
#include "m3/core/field/field.h"

#include "core/containers/collections.h"
#include "core/waits.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/settings/config.h"
#include "m3/pieces/blocks/iblock.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/cells/slot_generator.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "m3/pieces/cells/slot_teleport.h"
#include "m3/pieces/chips/chip_extensions.h"

namespace mochi {
namespace {

SlotList ReplaceableChips(const IFieldSlotGetter& field, const auto& color_is_allowed) {
  SlotList slots;
  std::ranges::copy_if(field.GetAliveSlots(), std::back_inserter(slots), [&](const Ref<Slot>& slot) {
    // IsSimple is asked first, since the tests after it read through the chip and an empty cell
    // has none.
    const Ref<Chip> chip = slot->chip();
    return ChipExtensions::IsSimple(chip) && !slot->block() && !chip->busy() && !chip->destroying &&
           !chip->is_contest_chip && color_is_allowed(chip->id);
  });
  return slots;
}

}  // namespace

void FieldGravity::UpdateChipPhysics() const {
  if (SlotGravity::pause > 0) return;
  // A whole pass of its own: each chip is prepared before the first one is updated. During a pause
  // neither pass runs, so the chips keep the state of their last update.
  ResetChipPhysicStates();
  const ConfMatchThreeFeel& feel = Config::instance().settings().feel;
  for (const Ref<Slot>& slot : field_slots_->GetAliveSlots()) {
    if (const Ref<Chip> chip = slot->chip()) chip->UpdatePhysics(feel);
  }
}

void FieldGravity::ResetChipPhysicStates() const {
  for (const Ref<Slot>& slot : field_slots_->GetAliveSlots()) {
    if (const Ref<Chip> chip = slot->chip()) chip->PrepareToPhysicsUpdate();
  }
}

Ref<FieldChipGenerators> FieldChipGenerators::Create(const Ref<FieldSlots>& field_slots) {
  const auto created = New<FieldChipGenerators>();
  FieldChipGenerators* self = created.get();
  self->field_slots_ = field_slots;
  // The first callback stops the generators and the second starts them again. Both capture the
  // bare pointer, since a Ref held in the object's own member would keep the object alive.
  self->pause_ =
      Semaphore(0, {self, [self] { self->EnableGenerators(false); }}, {self, [self] { self->EnableGenerators(true); }});
  for (const Ref<Slot>& slot : field_slots->GetAliveSlots()) {
    if (const auto generator = slot->GetComponent<SlotGenerator>()) self->generators_.push_back(generator);
    slot->OnBlockChanged.Subscribe(self, &FieldChipGenerators::InvalidateImpacts);
  }
  self->InvalidateImpacts();
  return created;
}

void FieldChipGenerators::EnableGenerators(bool is_enabled) {
  for (const Ref<SlotGenerator>& generator : generators_) {
    if (generator) generator->set_enabled(is_enabled);
  }
}

void FieldChipGenerators::InvalidateImpacts() {
  // The walk below only sets marks, so without this reset a cell cut off by a new block would keep
  // its old one.
  ResetSlotGravityChipGeneratorImpactStatus();
  for (const Ref<SlotGenerator>& generator : generators_) {
    Ref<Slot> slot = generator->slot;
    // Follows the path of a falling chip from the generator's own cell. If the third cell on the
    // path has a block, the first two are marked and the walk ends there.
    while (slot && slot->slotGravity && !slot->block() && !slot->IsDirectlyReachableFromChipGenerator()) {
      slot->slotGravity->has_direct_path_from_chip_generator = true;
      // A teleport goes before gravity: the path continues at its target, not at the cell that
      // gravity leads to.
      slot = slot->slotTeleport ? Ref<Slot>(slot->slotTeleport->target) : SlotExtensions::GetGravityTargetSlot(slot);
    }
  }
}

void FieldChipGenerators::ResetSlotGravityChipGeneratorImpactStatus() {
  for (const Ref<Slot>& slot : field_slots_->GetAliveSlots()) {
    if (slot->slotGravity) slot->slotGravity->has_direct_path_from_chip_generator = false;
  }
}

// In this list slots means the parameter. It is copied each time and not moved from, so it is
// still set when the generators are created.
Field::Field(Ref<FieldSlots> slots, Ref<LevelProfile> level)
    : level(std::move(level)), slots(slots), gravity(slots), chip_generators(FieldChipGenerators::Create(slots)) {}

namespace FieldExtensions {

Ref<Slot> GetRandomPossiblePowerUpTargetSlot(const Field& field) {
  return Utils::GetRandom(
      ReplaceableChips(field, [&](int color) { return field.level->GetNthColorTarget(color) == 0; }));
}

SlotList GetRandomPossibleFleaSlots(const IFieldSlotGetter& slot_getter, int count) {
  return ListExtensions::GetRandom(ReplaceableChips(slot_getter, [](int) { return true; }), count);
}

SlotList GetRandomPossibleForGeneratorSlots(const IFieldSlotGetter& slot_getter, int count, int color) {
  return ListExtensions::GetRandom(ReplaceableChips(slot_getter, [&](int other) { return other != color; }), count);
}

Ref<Slot> GetNearbySlot(const Ref<Field>& field, const Ref<Slot>& slot, EnumSide side) {
  // Beside an edge cell the sum lies off the board, and GetSlot answers null for that.
  return field && slot ? field->GetSlot(slot->coord + side) : nullptr;
}

}  // namespace FieldExtensions
}  // namespace mochi
