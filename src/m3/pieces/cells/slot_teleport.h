// Sends the chip that rests in its cell to another cell.
#pragma once

#include "core/prelude.h"
#include "m3/core/grid/int2.h"

namespace mochi {

class Slot;

class SlotTeleport : public Component {
 public:
  void Initialize(const Ref<Slot>& entrance, const Ref<Slot>& exit);
  bool TryToTeleport();

  Link<Slot> target;
  Link<Slot> slot;
  int2 target_postion = int2::Null;
};

}  // namespace mochi
