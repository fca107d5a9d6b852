// The board's cells by their place.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "m3/core/grid/int2.h"

namespace mochi {

class Slot;

using SlotList = std::vector<Ref<Slot>>;

class IFieldSlotGetter : public Object {
 public:
  // Unset off the board and in its holes.
  virtual Ref<Slot> GetSlot(int2 pos) const = 0;
  // Column by column from the left, each from the bottom up: the order of every pass over the board.
  virtual const SlotList& GetAliveSlots() const = 0;
};

class FieldSlots final : public IFieldSlotGetter {
 public:
  explicit FieldSlots(std::vector<SlotList> columns);

  Ref<Slot> GetSlot(int2 pos) const override;
  const SlotList& GetAliveSlots() const override { return alive_slots_; }

 private:
  std::vector<SlotList> field_slots_;
  SlotList alive_slots_;
};

}  // namespace mochi
