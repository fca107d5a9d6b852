// Finds the match that runs through a cell: a line, a cross of two lines, or a square. Walls do not stop one.
#pragma once

#include <span>

#include "core/containers/hlist.h"
#include "core/prelude.h"
#include "m3/core/grid/int2.h"

namespace mochi {

class Chip;
class IFieldSlotGetter;
class Slot;

struct Solution : Object {
  int32_t potential = 0;
  int32_t color_id = 0;
  // The chip that it was found from; then the column's, upwards and downwards; then the row's, left and right.
  // In a square match: that chip, the squares' chips, and the rest of its line.
  HList<Ref<Chip>> chips;
  int32_t x = 0;
  int32_t y = 0;
  bool v = false;  // It holds a column,
  bool h = false;  // a row,
  bool q = false;  // or else a square.
};

class MatchAnalizer : public Object {
 public:
  // Besides the cell's own chip.
  static constexpr int32_t MIN_MATCH_ROW_LEN = 2;
  static constexpr int32_t MIN_SQUARE_NEIGHBOURS_COUNT = 3;

  MatchAnalizer(Ref<IFieldSlotGetter> field, bool is_square_enabled)
      : field_(std::move(field)), is_square_enabled_(is_square_enabled) {}

  // Unset when there is none. A chip of the universal colour gets its best line or square in any colour.
  Ref<Solution> FindSolution(const Ref<Slot>& slot) const;
  // It takes in the chips of `solution`, the line through the same cell, which may be unset.
  Ref<Solution> FindSquareSolution(const Ref<Slot>& slot, const Ref<Solution>& solution) const;

 private:
  using Chips = HList<Ref<Chip>>;

  Ref<Solution> FindUniversalColorSolution(const Ref<Slot>& slot) const;
  Ref<Solution> FindUniversalColorSquareSolution(const Ref<Slot>& slot, const Ref<Solution>& solution) const;
  Chips CollectMatchableChipsByDirection(const Ref<Chip>& etalon, int2 init_pos, std::span<const EnumSide> sides) const;
  Chips FindSquare(const Slot& slot) const;
  // Unset unless the cell holds a chip that continues a match of the etalon.
  Ref<Chip> MatchingChipAt(int2 pos, const Ref<Chip>& etalon) const;

  Ref<IFieldSlotGetter> field_;
  bool is_square_enabled_;
};

}  // namespace mochi
