/*
 * Rates the swaps and bomb taps open on the board, each by a single number, and picks the highest.
 * ChooseMove builds one Judge for the call, which first marks the cells on the way down from sugar
 * and then adds up worth by chip, cell and neighbour. Bomb moves are rated by RateMix, other swaps
 * by their match, and taps by RateBlast. Nothing is played out: the ratings read the field as it
 * stands before the move.
 */
#include "drive/move_choice.h"

#include "m3/core/field/field.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/matching/match_analizer.h"
#include "m3/core/session/session_assistant.h"
#include "m3/pieces/blocks/iblock.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "m3/pieces/chips/chip_extensions.h"

namespace drive {
namespace {

using namespace mochi;
using enum EnumMatchThreeGoal;

// At 3 against 0.3, one goal weighs as much as ten plain chips.
constexpr float kChip = 0.3f;
constexpr float kGoal = 3;
constexpr float kNewBomb = 4;  // For each chip past the third.
constexpr float kRainbow = 20;

class Judge {
 public:
  explicit Judge(const SessionAssistant& session) : field_(*session.field), goals_(*session.goals) {
    for (const Ref<Slot>& slot : field_.GetAliveSlots()) {
      if (SlotExtensions::ContainsSugar(slot)) MarkWayOut(slot);
    }
  }

  float RateSwap(const SessionAssistant::Move& move) const {
    const Ref<Slot> from = field_.GetSlot(move.from), to = field_.GetSlot(move.to);
    if (move.IsBombMove()) return RateMix(from->chip(), to->chip());
    SlotList cells;
    for (const Ref<Chip>& chip : move.solution->chips) {
      // The solution's chips still stand where they were before the swap, so the two that trade
      // places are counted at each other's slot.
      cells.push_back(chip->slot == from ? to : chip->slot == to ? from : Ref(chip->slot));
    }
    // With a Jam goal, one jammed cell in a match of three earns the other two kGoal each, 6 in
    // all.
    const bool spreads_jam = std::ranges::any_of(cells, HasJam);
    // Three chips add nothing here; five add 2 * 4 = 8.
    float worth = (std::ssize(cells) - 3) * kNewBomb + move.potencial * kChip;
    for (int i = 0; const Ref<Slot>& cell : cells) {
      worth += RateChip(move.solution->chips[i++]) + RateCell(cell, spreads_jam) + RateNeighbours(*cell);
    }
    return worth;
  }

  // A bomb's pattern is taken for a diamond.
  float RateBlast(const Ref<Chip>& bomb) const {
    // Reach 1 covers 5 cells, 2 covers 13 and 3 covers 25, the bomb's own among them.
    const int reach = bomb->chipType == "Bomb1" ? 1 : bomb->chipType == "Bomb2" ? 2 : 3;
    float worth = 0;
    for (const Ref<Slot>& slot : field_.GetAliveSlots()) {
      const int2 offset = slot->coord - bomb->slot->coord;
      if (std::abs(offset.x) + std::abs(offset.y) > reach) continue;
      worth += RateChip(slot->chip()) + RateCell(slot, HasJam(bomb->slot));
    }
    return worth;
  }

 private:
  static bool HasJam(const Ref<Slot>& slot) { return !!slot->jam; }

  void MarkWayOut(Ref<Slot> slot) {
    // The sugar's own cell is skipped. A cell already in the set ends the walk, since the way on
    // from it is marked too, and this also stops a loop.
    while ((slot = SlotExtensions::GetGravityTargetSlot(slot)) && below_sugar_.insert(slot->coord).second) {
    }
  }

  float RateMix(const Ref<Chip>& a, const Ref<Chip>& b) const {
    float worth = 0;
    for (const Ref<Chip>& chip : {a, b}) {
      worth += ChipExtensions::IsBomb(chip)             ? RateBlast(chip)
               : ChipExtensions::IsUltraColorBomb(chip) ? kRainbow
                                                        : RateChip(chip);
    }
    return worth;
  }

  float RateChip(const Ref<Chip>& chip) const {
    if (!chip) return 0;
    const bool is_wanted = (ChipExtensions::IsSimple(chip) && goals_.GetColorTargetLeftCount(chip->id) > 0) ||
                           ChipExtensions::IsGrowing(chip) || chip->stone;
    return is_wanted ? kGoal : kChip;
  }

  // The lower a match, the more it stirs.
  float RateCell(const Ref<Slot>& slot, bool spreads_jam) const {
    const int uses = !!slot->jelly + (slot->block() && slot->block()->MakeSenseToHit()) +
                     below_sugar_.contains(slot->coord) + (spreads_jam && goals_.Is(Jam) && !HasJam(slot));
    return uses * kGoal - slot->y() * 0.01f;
  }

  float RateNeighbours(const Slot& slot) const {
    float worth = 0;
    for (const EnumSide side : Utils::straightSides) {
      const Ref<Slot> near = field_.GetSlot(slot.coord + side);
      if (!near) continue;
      const Ref<IBlock> block = near->block();
      // Where there is a block, it alone decides. A neighbour that touches two cells of the match
      // counts for both.
      if (block ? block->CanBeCrushedByNearSlot() : near->chip() && near->chip()->stone) worth += kGoal;
    }
    return worth;
  }

  const Field& field_;
  const LevelTarget& goals_;
  std::set<int2> below_sugar_;
};

}  // namespace

std::optional<BoardMove> ChooseMove(const SessionAssistant& session) {
  const Judge judge(session);
  std::optional<BoardMove> best;
  // Lower than any finite worth, so even a move rated below zero is taken.
  float best_worth = -kInfinity;
  const auto consider = [&](BoardMove move, float worth) {
    // Among equals the first found stays, and swaps are considered before taps.
    if (worth > best_worth) std::tie(best, best_worth) = std::pair(move, worth);
  };
  const auto can_move = [&](int2 cell) { return session.CanSwap(session.field->GetSlot(cell)->chip()); };

  for (const SessionAssistant::Move& move : session.FindMoves()) {
    if (can_move(move.from) && can_move(move.to)) consider({move.from, move.to}, judge.RateSwap(move));
  }
  for (const Ref<Slot>& slot : session.field->GetAliveSlots()) {
    if (can_move(slot->coord) && slot->chip()->tap_destroyable)
      consider({slot->coord, slot->coord}, judge.RateBlast(slot->chip()));
  }
  return best;
}

}  // namespace drive
