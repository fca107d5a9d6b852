/*
 * Works out what a swap amounts to: the jam that it carries and, when the two types form a mix,
 * which chip acts. Both chips must be set, since Setup reads their slots and types.
 */
#include "m3/pieces/chips/chips_swapping.h"

#include "m3/core/session/chips_swapping_config.h"
#include "m3/pieces/cells/slot_extensions.h"

namespace mochi {

void ChipsSwapping::Setup(const Ref<Chip>& a, const Ref<Chip>& b) {
  // Without a mix the function returns early, so an old target and source must be gone by then.
  Clear();
  first_swap_chip = a;
  second_swap_chip = b;
  jam_type = SlotExtensions::GetJamType(a->slot);
  // The dragged chip's jam comes first, and the other's counts only when there is none.
  if (!jammed()) jam_type = SlotExtensions::GetJamType(b->slot);

  config = ChipsSwappingConfig::FindMix(a->chipType, b->chipType);
  if (!config) return;
  // When both chips have the same type, the dragged one acts.
  const bool a_acts = a->chipType == config->a;
  target = a_acts ? a : b;
  source = a_acts ? b : a;
}

void ChipsSwapping::CopyFrom(const ChipsSwapping& other) {
  target = other.target;
  source = other.source;
  config = other.config;
  jam_type = other.jam_type;
}

std::string ChipsSwapping::ToDebugString() const {
  const auto text_of = [](const Link<Chip>& chip) -> std::string {
    return chip ? Format("#{0} {1}", chip->chip_uid, chip->slot ? chip->slot->ToString() : "null") : "null null";
  };
  return Format("a={0}, b={1}, conf={2},{3}", text_of(target), text_of(source), config ? config->a : "null",
                config ? config->b : "null");
}

}  // namespace mochi
