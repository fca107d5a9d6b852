/*
 * Gathers matching chips outwards from one cell and returns them as a Solution, whose potential is
 * the sum over its distinct chips. FindSolution looks for lines and crosses, and
 * FindSquareSolution for squares, into which it merges a line found before. For a chip of the
 * universal colour both searches are repeated with the chip set to each ordinary colour in turn,
 * and the best result wins. The chip on the field is itself changed during those trials, so a
 * search must not overlap with other use of it.
 */
#include "m3/core/matching/match_analizer.h"

#include "m3/core/field/field_slots.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/chips/chip_extensions.h"

namespace mochi {
namespace {

using namespace ChipExtensions;

void AddChips(Solution& solution, const HList<Ref<Chip>>& chips) {
  for (const Ref<Chip>& chip : chips) {
    // The square search can offer a chip twice, or one that the line also holds. Skipping repeats
    // keeps its potential from being added again.
    if (solution.chips.Contains(chip)) continue;
    solution.chips.Add(chip);
    solution.potential += chip->logic->GetPotencial();
  }
}

Ref<Solution> StartSolution(const Slot& slot) {
  const auto solution = New<Solution>();
  solution->x = slot.x();
  solution->y = slot.y();
  solution->color_id = slot.chip()->id;
  // The starting chip is added here because the searches around it collect only neighbours.
  AddChips(*solution, {slot.chip()});
  return solution;
}

// A tie keeps the earlier.
Ref<Solution> Better(const Ref<Solution>& earlier, const Ref<Solution>& later) {
  return later && (!earlier || later->potential > earlier->potential) ? later : earlier;
}

Ref<Solution> BestInAnyColor(Chip& universal, const auto& find) {
  // Puts the universal id back on every way out, an exception included. During the loop the chip
  // has an ordinary colour, so the nested searches take their normal path instead of coming back
  // here. Each Solution copies the id while the trial lasts, and so keeps the colour that it was
  // found in.
  const ScopeExit restore([&] { universal.id = Chip::UNIVERSAL_COLOR_ID; });
  Ref<Solution> best;
  for (universal.id = 0; universal.id < Chip::COUNT_OF_COLORS_TYPES; ++universal.id) best = Better(best, find());
  return best;
}

}  // namespace

Ref<Solution> MatchAnalizer::FindSolution(const Ref<Slot>& slot) const {
  const Ref<Chip> chip = slot->chip();
  if (!IsMatchable(chip)) return nullptr;
  if (IsUniversalColor(chip)) return FindUniversalColorSolution(slot);

  const Chips column = CollectMatchableChipsByDirection(chip, slot->coord, Utils::vertical_sides);
  const Chips row = CollectMatchableChipsByDirection(chip, slot->coord, Utils::horizontal_sides);
  // The counts leave out the cell's own chip, so 2 neighbours make a line of three.
  if (std::max(column.Count(), row.Count()) < MIN_MATCH_ROW_LEN) return nullptr;

  const Ref<Solution> solution = StartSolution(*slot);
  solution->v = column.Count() >= MIN_MATCH_ROW_LEN;
  solution->h = row.Count() >= MIN_MATCH_ROW_LEN;
  // A direction that is too short adds nothing: with 1 chip in the column and 3 in the row, the
  // match is the row's 3 and the starting chip.
  if (solution->v) AddChips(*solution, column);
  if (solution->h) AddChips(*solution, row);
  return solution;
}

Ref<Solution> MatchAnalizer::FindSquareSolution(const Ref<Slot>& slot, const Ref<Solution>& solution) const {
  if (!is_square_enabled_ || !IsMatchable(slot->chip())) return nullptr;
  if (IsUniversalColor(slot->chip())) return FindUniversalColorSquareSolution(slot, solution);

  const Chips chips = FindSquare(*slot);
  // FindSquare adds chips by whole squares, so fewer than 3 means that it found none.
  if (chips.Count() < MIN_SQUARE_NEIGHBOURS_COUNT) return nullptr;

  const Ref<Solution> square = StartSolution(*slot);
  square->q = true;
  AddChips(*square, chips);
  if (solution) AddChips(*square, solution->chips);
  return square;
}

Ref<Solution> MatchAnalizer::FindUniversalColorSolution(const Ref<Slot>& slot) const {
  return BestInAnyColor(*slot->chip(), [&] {
    const Ref<Solution> line = FindSolution(slot);
    // The line of the same trial colour is passed on, so a square can absorb it. On equal
    // potential the line stays.
    return Better(line, FindSquareSolution(slot, line));
  });
}

Ref<Solution> MatchAnalizer::FindUniversalColorSquareSolution(const Ref<Slot>& slot,
                                                              const Ref<Solution>& solution) const {
  return BestInAnyColor(*slot->chip(), [&] { return FindSquareSolution(slot, solution); });
}

MatchAnalizer::Chips MatchAnalizer::CollectMatchableChipsByDirection(const Ref<Chip>& etalon, int2 init_pos,
                                                                     std::span<const EnumSide> sides) const {
  Chips chips;
  for (const EnumSide side : sides) {
    // Each walk ends at the first place without a matching chip, a missing slot included, so a gap
    // cuts off whatever lies behind it.
    for (int2 pos = init_pos + side; const Ref<Chip> chip = MatchingChipAt(pos, etalon); pos = pos + side)
      chips.Add(chip);
  }
  return chips;
}

MatchAnalizer::Chips MatchAnalizer::FindSquare(const Slot& slot) const {
  const Ref<Chip> etalon = slot.chip();
  Chips chips;
  for (const EnumSide side : Utils::straightSides) {
    std::array<Ref<Chip>, MIN_SQUARE_NEIGHBOURS_COUNT> square;
    for (int i = 0; i < std::ssize(square); ++i) {
      square[i] = MatchingChipAt(slot.coord + Utils::RotateSide(side, i), etalon);
      if (!square[i]) break;
    }
    // The inner loop stops at the first mismatch and leaves the later places unset, so a set last
    // place proves that all three match. Several squares may be added for one cell.
    if (square.back()) chips.AddRange(square);
  }
  return chips;
}

Ref<Chip> MatchAnalizer::MatchingChipAt(int2 pos, const Ref<Chip>& etalon) const {
  const Ref<Slot> slot = field_->GetSlot(pos);
  const Ref<Chip> chip = slot ? slot->chip() : nullptr;
  return chip && IsMatchedByColorTo(chip, etalon) && IsMatchable(chip) ? chip : nullptr;
}

}  // namespace mochi
