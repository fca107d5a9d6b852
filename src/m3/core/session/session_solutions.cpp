// Finding matches, choosing among those that overlap, and applying them. Searching again after each change of the
// board is what makes a cascade.
#include "core/waits.h"
#include "m3/core/field/field.h"
#include "m3/core/field/field_assistant.h"
#include "m3/core/goals/chip_actions_handler.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/matching/match_analizer.h"
#include "m3/core/session/session_assistant.h"
#include "m3/core/session/solution_extensions.h"
#include "m3/flow/effects/bomb_matching.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/cells/slot_gravity.h"

namespace mochi {
namespace {

using namespace SolutionExtensions;

// A square must have exactly the combination's count, while a line or a crossing may have more:
// with a count of 4, a line of 5 fits too. A combination that sets both horiz and vert needs a
// match with both lines.
bool FitsShape(const Solution& solution, const ConfCombination& combination) {
  const int count = std::ssize(solution.chips);
  if (combination.square) return solution.q && count == combination.count;
  return (!combination.horiz || solution.h) && (!combination.vert || solution.v) && count >= combination.count;
}

// Where the two lines of an L or a T meet.
Ref<Chip> FindCrossingChip(const Solution& solution, const ConfCombination& combination) {
  for (const Ref<Chip>& chip : solution.chips) {
    // For an L on (0,0), (1,0), (2,0), (0,1) and (0,2), the chip at (1,0) fails because (0,1)
    // shares neither its column nor its row, and the corner (0,0) passes. Each chip must still
    // have its slot here.
    const auto is_in_line = [&](const Ref<Chip>& other) {
      return other->slot->x() == chip->slot->x() || other->slot->y() == chip->slot->y();
    };
    if (combination.square || std::ranges::all_of(solution.chips, is_in_line)) return chip;
  }
  std::vector<std::string> places;
  for (const Ref<Chip>& chip : solution.chips) places.push_back(chip->slot->coord.ToString());
  Log::Error(
      ::fmt::format("Unable find appropriate bomb target slot for chips combination {}", ::fmt::join(places, ",")));
  // Not fatal: DetectCombinationBombTargetChip then falls back to the chip with the lowest
  // movementID.
  return nullptr;
}

}  // namespace

Ref<Solution> SessionAssistant::FindSolutionOverSlot(const Ref<Slot>& slot) const {
  return match_analizer->FindSolution(slot);
}

Ref<Solution> SessionAssistant::FindSquareSolutionOverSlot(const Ref<Slot>& slot, const Ref<Solution>& line) const {
  return match_analizer->FindSquareSolution(slot, line);
}

// A tie goes to the square, and a missing line counts as 0. With no square the line is returned as
// it is, which may be null.
Ref<Solution> SessionAssistant::FindBestSolutionOverSlot(const Ref<Slot>& slot) const {
  const Ref<Solution> line = FindSolutionOverSlot(slot);
  const Ref<Solution> square = FindSquareSolutionOverSlot(slot, line);
  return !square || GetPotentialOr0(line) > square->potential ? line : square;
}

// Stops as soon as the visitor returns false. Repeats are not filtered out, so matches reported
// from different cells may share chips; ResolveFinalSolutions settles that.
void SessionAssistant::IterateSolutions(const std::function<bool(Ref<Solution>)>& visit) const {
  for (const Ref<Slot>& slot : field->GetAliveSlots()) {
    const Ref<Solution> line = FindSolutionOverSlot(slot);
    if (line && !visit(line)) return;
    const Ref<Solution> square = FindSquareSolutionOverSlot(slot, line);
    if (square && !visit(square)) return;
  }
}

SessionAssistant::Solutions SessionAssistant::FindSolutions() const {
  Solutions solutions;
  IterateSolutions([&](Ref<Solution> solution) {
    solutions.push_back(std::move(solution));
    return true;
  });
  return solutions;
}

bool SessionAssistant::HasAnySolution() const {
  bool found = false;
  IterateSolutions([&](Ref<Solution>) {
    found = true;
    return false;
  });
  return found;
}

// Tells whether the board may still change without the player. The full search for matches comes
// last, so it is skipped when a cheaper test has already answered.
bool SessionAssistant::HasUnfinishedAutoBusinesses() const {
  if (swapping() || Chip::HasAnyBusyChip() || chip_handler->HasFlyingChips()) return true;
  for (const Ref<Slot>& slot : field->GetAliveSlots()) {
    const Ref<Chip> chip = slot->chip();
    // The condition chooses between two tests: a filled cell counts while its chip is being
    // destroyed or is moving, an empty one only if a generator can reach it directly. Other empty
    // cells do not keep the board unsettled.
    if (chip ? chip->destroying || chip->is_moving : slot->IsDirectlyReachableFromChipGenerator()) return true;
  }
  return HasAnySolution();
}

Routine SessionAssistant::FindingSolutionsRoutine() {
  // One less than the current id, so the first pass searches even if nothing has moved yet.
  int seen = last_movement_id - 1;
  while (!goals->IsReached()) {
    if (!isPlaying || seen == last_movement_id || swapping() || SlotGravity::pause != 0) {
      co_await NextFrame();
      continue;
    }
    // Noted before the search and the wait. A chip that moves while the matches are being applied
    // then makes the ids differ again, and the loop makes another pass; noted afterwards, that
    // movement would be missed.
    seen = last_movement_id;
    co_await ApplySolutions(FindSolutions());
    // A swap that began meanwhile is for the next pass.
    if (!swapping()) CompleteChipsSwapping();
  }
}

Routine SessionAssistant::ApplySolutions(Solutions solutions) {
  const Solutions chosen = ResolveFinalSolutions(std::move(solutions));
  if (chosen.empty()) co_return;
  // Counts passes that applied something, not matches: three matches chosen together add 1. They
  // run side by side, and the next search waits for the slowest.
  ++matchCount;
  const auto runner = RoutineMultiRunner::Instantiate(this);
  for (const Ref<Solution>& solution : chosen) runner->Run(ApplySolution(solution));
  co_await runner->WaitAndRelease();
}

// Each chip goes to the best match that wants it.
SessionAssistant::Solutions SessionAssistant::ResolveFinalSolutions(Solutions solutions) {
  // Greedy, from the highest potential down; equal ones keep the order in which they were found. A
  // rejected match claims nothing: if 5 and 4 share a chip, and 4 and 3 share another, then 5 and
  // 3 are both chosen.
  std::ranges::stable_sort(solutions, std::greater(), GetPotentialOr0);
  Solutions chosen;
  HList<Ref<Chip>> claimed;
  const auto is_claimed = [&](const Ref<Chip>& chip) { return claimed.Contains(chip); };
  for (const Ref<Solution>& solution : solutions) {
    if (!CanBeApplyed(*solution) || std::ranges::any_of(solution->chips, is_claimed)) continue;
    claimed.AddRange(solution->chips);
    chosen.push_back(solution);
  }
  return chosen;
}

Routine SessionAssistant::ApplySolution(Ref<Solution> solution) {
  // Tested again at the start of the match's own routine, since the chips' state may have changed
  // after the choice was made.
  if (!CanBeApplyed(*solution)) co_return;
  CountEvent();
  // Jam and bomb are both worked out before anything is animated or destroyed, while the chips
  // still lie in their slots.
  const std::string jam = level_profile->HasTarget(EnumMatchThreeGoal::Jam) ? FindJamTypeUnderChips(*solution) : "";
  const BombSetup bomb = GetSolutionResultingBomb(*solution);
  if (bomb.target_slot) co_await PlayBombMatchingAnimation(solution, bomb);
  ResolveChipSolution(*solution, jam, bomb);
}

SessionAssistant::BombSetup SessionAssistant::GetSolutionResultingBomb(const Solution& solution) const {
  // The first combination that fits wins, so the order of the list matters: if a line of 4 came
  // before a line of 5, five chips would give the bomb for 4. When none fits, the empty setup
  // tells ApplySolution to skip the animation.
  for (const ConfCombination& combination : combinations) {
    if (!FitsShape(solution, combination) || !CheckIfAllChipsHaveType(solution, combination.chip_type)) continue;
    return {DetectCombinationBombTargetChip(solution, combination)->slot, combination.power_up};
  }
  return {};
}

// The chip that the player moved, or else the crossing, or else the one that has lain longest.
Ref<Chip> SessionAssistant::DetectCombinationBombTargetChip(const Solution& solution,
                                                            const ConfCombination& combination) const {
  for (const Ref<Chip>& chip : solution.chips) {
    if (chips_swapping.Contains(chip)) return chip;
  }
  // True only when the combination asks for both directions, as an L or a T does.
  if (combination.vert + combination.horiz == 2) {
    if (const Ref<Chip> crossing = FindCrossingChip(solution, combination)) return crossing;
  }
  // A lower movementID means an earlier move; on a tie the first chip in the match is taken. The
  // match must have at least one chip.
  return std::ranges::min(solution.chips, {}, [](const Ref<Chip>& chip) { return chip->movementID; });
}

// While busy, the chips cannot be destroyed yet are marked as destroying, which also makes
// HasUnfinishedAutoBusinesses report an unsettled board.
void SessionAssistant::PreventChipsDestroying(const HList<Ref<Chip>>& chips, bool busy) {
  for (const Ref<Chip>& chip : chips) {
    chip->destroyable = !busy;
    chip->destroying = busy;
  }
}

// Takes the match and the setup by value, so the coroutine has its own copies across the wait.
Routine SessionAssistant::PlayBombMatchingAnimation(Ref<Solution> solution, BombSetup bomb) {
  if (!bomb.isEgg()) BombMatchFx::Play(bomb.target_slot, *solution);
  // This check must come before PreventChipsDestroying, which sets the same flag on all the chips.
  // It only logs, and the animation goes on.
  for (const Ref<Chip>& chip : solution->chips) {
    if (!chip || chip->destroying) Log::Errorf("Chip already destroyed {0}", chip->slot ? chip->slot->ToString() : "");
  }
  PreventChipsDestroying(solution->chips, true);
  const auto animate =
      bomb.isEgg() ? BombMatchingAnimation::PlayChipToGrowMatching : BombMatchingAnimation::PlayChipToBombMatching;
  const auto runner = RoutineMultiRunner::Instantiate(this);
  for (const Ref<Chip>& chip : solution->chips) {
    chip->HighlightSlot();
    runner->Run(animate(chip, bomb.target_slot));
  }
  co_await runner->WaitAndRelease();
  // Released only when the last chip's animation has ended, so that the hits which follow can
  // destroy the chips.
  PreventChipsDestroying(solution->chips, false);
}

void SessionAssistant::ResolveChipSolution(const Solution& solution, const std::string& target_jam,
                                           const BombSetup& bomb) {
  DestroySolutionChips(solution, target_jam, bomb.target_slot);
  // Chips that outlived the hit go back to full scale.
  for (const Ref<Chip>& chip : solution.chips) {
    if (chip && !chip->destroying) chip->owner().set_local_scale(kOne);
  }
  // Comes last because hits are aimed at slots: a bomb placed earlier could take the hit meant for
  // the chip it replaces.
  if (bomb.target_slot) field_assistant->ReplaceCurrentChipByNewBomb(bomb.target_slot, bomb.bomb, solution.color_id);
}

void SessionAssistant::DestroySolutionChips(const Solution& solution, const std::string& target_jam,
                                            const Ref<Slot>& bomb_slot) {
  // Collected before the first hit, because the search starts from each chip's slot, and a
  // destroyed chip may no longer have one.
  const HList<Ref<Slot>> neighbours = GetNeighborSlots(solution, *field);
  for (const Ref<Chip>& chip : solution.chips) {
    const Ref<Slot> slot = chip->slot;
    // The first flag is the same for the whole match; the second is set just for the chip whose
    // slot will receive the bomb.
    const DestroyChipParameters parameters{.matched_to_bomb = bomb_slot.is_set(),
                                           .is_bomb_spawn_location = slot && slot == bomb_slot};
    if (slot) {
      SlotExtensions::Hit(slot, target_jam, parameters);
    } else {
      Log::Error("Solution's chip is already removed from slot! " + chip->ToString());
      if (chip) chip->DestroyChip(parameters);
    }
  }
  // A cell beside two matched chips is in the list twice and so is hit twice.
  for (const Ref<Slot>& slot : neighbours)
    SlotExtensions::ApplyNeighborSlotHit(slot, solution.color_id, /*force=*/false);
}

}  // namespace mochi
