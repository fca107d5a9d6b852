/*
 * Holds the cells by column, and lists the existing ones column by column.
 */
#include "m3/core/field/field_slots.h"

namespace mochi {

FieldSlots::FieldSlots(std::vector<SlotList> columns) : field_slots_(std::move(columns)) {
  for (const SlotList& column : field_slots_)
    std::ranges::copy_if(column, std::back_inserter(alive_slots_), &Ref<Slot>::is_set);
}

Ref<Slot> FieldSlots::GetSlot(int2 pos) const {
  // A position off the board gives null, just as a hole does. Each column is checked against its
  // own length.
  if (pos.x < 0 || pos.x >= std::ssize(field_slots_)) return nullptr;
  const SlotList& column = field_slots_[pos.x];
  return pos.y >= 0 && pos.y < std::ssize(column) ? column[pos.y] : nullptr;
}

}  // namespace mochi
