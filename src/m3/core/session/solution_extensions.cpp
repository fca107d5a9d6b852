/*
 * Answers questions about a match from its chips and their slots, changing neither. The session
 * uses the answers to decide whether a match may go ahead, what it yields and which cells around
 * it are hit.
 */
#include "m3/core/session/solution_extensions.h"

#include "m3/core/field/field.h"
#include "m3/core/matching/match_analizer.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/chips/chip_extensions.h"

namespace mochi::SolutionExtensions {

bool CanBeApplyed(const Solution& solution) { return std::ranges::all_of(solution.chips, ChipExtensions::IsMatchable); }

std::string FindJamTypeUnderChips(const Solution& solution) {
  // The first jam found, in the order of the chips, stands for the whole match.
  for (const Ref<Chip>& chip : solution.chips) {
    if (std::string jam = SlotExtensions::GetJamType(chip->slot); !jam.empty()) return jam;
  }
  return "";
}

int GetPotentialOr0(const Ref<Solution>& solution) { return solution ? solution->potential : 0; }

bool CheckIfAllChipsHaveType(const Solution& solution, std::string_view chip_type) {
  return std::ranges::all_of(solution.chips, [&](const Ref<Chip>& chip) { return chip->chipType == chip_type; });
}

HList<Ref<Slot>> GetNeighborSlots(const Solution& solution, const Field& field) {
  HList<Ref<Slot>> neighbours;
  for (const Ref<Chip>& chip : solution.chips) {
    // A chip that has left its slot has no position to search from, so it adds no neighbours.
    if (!chip->slot) continue;
    for (const EnumSide side : Utils::straightSides) {
      const Ref<Slot> slot = field.GetSlot(chip->slot->coord + side);
      // The match's own cells are left out, so they do not also take a neighbour's hit.
      if (slot && !AnyChipInSlot(solution, slot)) neighbours.Add(slot);
    }
  }
  return neighbours;
}

bool AnyChipInSlot(const Solution& solution, const Ref<Slot>& slot) {
  return std::ranges::any_of(solution.chips, [&](const Ref<Chip>& chip) { return chip->slot == slot; });
}

}  // namespace mochi::SolutionExtensions
