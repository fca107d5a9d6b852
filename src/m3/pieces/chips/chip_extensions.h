// Tests of a chip by kind and colour. A missing chip passes none of them.
#pragma once

#include "m3/pieces/chips/chip.h"

namespace mochi::ChipExtensions {

inline bool IsSimple(const Ref<Chip>& chip) { return chip && chip->chipType == "SimpleChip"; }
inline bool IsGrowing(const Ref<Chip>& chip) { return chip && chip->chipType.starts_with("Grow"); }
inline bool IsSugar(const Ref<Chip>& chip) { return chip && chip->chipType == "Sugar"; }
inline bool IsUltraColorBomb(const Ref<Chip>& chip) { return chip && chip->chipType == "UltraColorBomb"; }
// An area bomb; not the rainbow.
inline bool IsBomb(const Ref<Chip>& chip) {
  return chip && (chip->chipType == "Bomb1" || chip->chipType == "Bomb2" || chip->chipType == "Bomb3");
}
inline bool IsExplodable(const Ref<Chip>& chip) { return chip && (!chip->logic || chip->logic->IsExplodable()); }

inline bool HasColor(const Ref<Chip>& chip, int color) { return chip && chip->id == color; }
inline bool IsUniversalColor(const Ref<Chip>& chip) { return HasColor(chip, Chip::UNIVERSAL_COLOR_ID); }
// The growing stages count as colours here, and not in HasValidColor.
inline bool IsColored(const Ref<Chip>& chip) { return chip && chip->id >= 0 && chip->id < std::ssize(Chip::colors); }
inline bool HasValidColor(const Ref<Chip>& chip) { return IsColored(chip) && chip->id < Chip::COUNT_OF_COLORS_TYPES; }
inline bool IsMatchedByColorTo(const Ref<Chip>& c1, const Ref<Chip>& c2) {
  return c1->id == c2->id || IsUniversalColor(c1) || IsUniversalColor(c2);
}

bool IsMatchable(const Ref<Chip>& chip);
// No match is taken beside an empty cell that a generator is about to fill.
bool HasNeighborBlockingMatching(const Ref<Slot>& slot);

void StartDestructionFx(const Ref<Chip>& chip, const DestroyChipParameters& parameters);

}  // namespace mochi::ChipExtensions
