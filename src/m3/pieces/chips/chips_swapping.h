// The player's swap in progress: its two chips, the jam that it carries, and the special mix that they make, if any.
#pragma once

#include "m3/pieces/chips/chip.h"

namespace mochi {

struct ChipsSwappingConfig;

class ChipsSwapping {
 public:
  // `a` is the chip that the player dragged.
  void Setup(const Ref<Chip>& a, const Ref<Chip>& b);
  void Clear() { *this = {}; }
  // All but the two swapped chips.
  void CopyFrom(const ChipsSwapping& other);

  bool Contains(const Ref<Chip>& chip) const { return chip && (chip == first_swap_chip || chip == second_swap_chip); }
  bool is_special() const { return config != nullptr; }
  bool jammed() const { return !jam_type.empty(); }
  std::string ToDebugString() const;

  Link<Chip> first_swap_chip;
  Link<Chip> second_swap_chip;
  const ChipsSwappingConfig* config = nullptr;  // One of the settings' mixes.
  std::string jam_type;
  Link<Chip> target;  // Carries out the mix.
  Link<Chip> source;
};

}  // namespace mochi
