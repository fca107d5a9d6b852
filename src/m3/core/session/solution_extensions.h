// Questions about a match.
#pragma once

#include "core/containers/hlist.h"
#include "m3/pieces/chips/chip.h"

namespace mochi {

class Field;
struct Solution;

namespace SolutionExtensions {

// Each of its chips can still be matched.
bool CanBeApplyed(const Solution& solution);
// Empty when there is none.
std::string FindJamTypeUnderChips(const Solution& solution);
int GetPotentialOr0(const Ref<Solution>& solution);
bool CheckIfAllChipsHaveType(const Solution& solution, std::string_view chip_type);
// A cell is listed once for each chip that it lies beside.
HList<Ref<Slot>> GetNeighborSlots(const Solution& solution, const Field& field);
bool AnyChipInSlot(const Solution& solution, const Ref<Slot>& slot);

}  // namespace SolutionExtensions
}  // namespace mochi
