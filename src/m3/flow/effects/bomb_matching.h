// What a match looks like when it makes a new piece: a burst of light, and chips that dart into its cell.
#pragma once

#include "core/containers/hlist.h"
#include "core/prelude.h"

namespace mochi {

class Chip;
class Slot;
struct Solution;

namespace BombMatchFx {

inline constexpr std::string_view BOMB_MATCH_FX_TEMPLATE = "Effects/bomb_match_fx";

// A line of light goes to each neighbour that is part of the match. Does nothing without a cell.
void Play(const Ref<Slot>& target_slot, const Solution& solution);
void TuneUpBombMatchFxRays(const Ref<SceneObject>& fx, const Slot& target_slot, const HList<Ref<Chip>>& chips);

}  // namespace BombMatchFx

// Each ends early when its chip is destroyed.
namespace BombMatchingAnimation {

inline constexpr float ULTRA_COLOR_BOMB_OFFSET = 2;

Routine PlayChipToBombMatching(Ref<Chip> chip, Ref<Slot> target_slot);
Routine PlayChipToGrowMatching(Ref<Chip> chip, Ref<Slot> target_slot);
// Moves the second one halfway to the first.
Routine PlayUltraColorBombToUltraColorBombMatching(Ref<Chip> first, Ref<Chip> second);

}  // namespace BombMatchingAnimation
}  // namespace mochi
