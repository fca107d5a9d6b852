// The board of a running level: its cells, the fall of their chips, and the generators that refill them.
#pragma once

#include "core/semaphore.h"
#include "m3/core/field/field_slots.h"

namespace mochi {

class LevelProfile;
class SlotGenerator;

class FieldGravity {
 public:
  explicit FieldGravity(Ref<FieldSlots> field_slots) : field_slots_(std::move(field_slots)) {}

  void Update() const { UpdateChipPhysics(); }
  // Moves each chip once, unless gravity is paused.
  void UpdateChipPhysics() const;
  void ResetChipPhysicStates() const;

 private:
  Ref<FieldSlots> field_slots_;
};

class FieldChipGenerators : public Object {
 public:
  static Ref<FieldChipGenerators> Create(const Ref<FieldSlots>& field_slots);

  [[nodiscard]] SemaphoreCapture Pause() const { return SemaphoreCapture(pause_); }
  void EnableGenerators(bool is_enabled);

  // Marks the cells that a generator fills by a straight fall. No chip slides sideways into one of those.
  void InvalidateImpacts();
  void ResetSlotGravityChipGeneratorImpactStatus();

 private:
  Ref<FieldSlots> field_slots_;
  std::vector<Ref<SlotGenerator>> generators_;
  Semaphore pause_;
};

class Field final : public IFieldSlotGetter {
 public:
  Field(Ref<FieldSlots> slots, Ref<LevelProfile> level);

  void Update() const { gravity.UpdateChipPhysics(); }
  Ref<Slot> GetSlot(int2 pos) const override { return slots->GetSlot(pos); }
  Ref<Slot> GetSlot(int x, int y) const { return GetSlot({x, y}); }
  const SlotList& GetAliveSlots() const override { return slots->GetAliveSlots(); }
  // No chip enters the board while a hold lasts.
  [[nodiscard]] SemaphoreCapture PauseGenerators() const { return chip_generators->Pause(); }

  const Ref<LevelProfile> level;
  const Ref<FieldSlots> slots;
  const FieldGravity gravity;
  const Ref<FieldChipGenerators> chip_generators;
};

// The random picks are among the idle, unblocked simple chips that carry nothing of a contest.
namespace FieldExtensions {

// Never a chip of a goal's colour. Unset when there is none.
Ref<Slot> GetRandomPossiblePowerUpTargetSlot(const Field& field);
SlotList GetRandomPossibleFleaSlots(const IFieldSlotGetter& slot_getter, int count);
// Of other colours than that.
SlotList GetRandomPossibleForGeneratorSlots(const IFieldSlotGetter& slot_getter, int count, int color);

// Walls do not matter. Unset when the field, the slot or its neighbour is missing.
Ref<Slot> GetNearbySlot(const Ref<Field>& field, const Ref<Slot>& slot, EnumSide side);

}  // namespace FieldExtensions
}  // namespace mochi
