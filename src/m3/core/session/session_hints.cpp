// The search for moves, and the two idle routines that rest on it: the hint, and the shuffle of a dead board.
#include "app/engine.h"
#include "app/g.h"
#include "core/waits.h"
#include "m3/core/field/field.h"
#include "m3/core/field/field_assistant.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/goals/session_limitation.h"
#include "m3/core/matching/match_analizer.h"
#include "m3/core/session/chips_swapping_config.h"
#include "m3/core/session/session_assistant.h"
#include "m3/core/session/solution_extensions.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/chips/chip_extensions.h"
#include "quests/tutorial/tutorial_manager.h"
#include "ui/sound/audio_assistant.h"

namespace mochi {
namespace {

using SolutionExtensions::GetPotentialOr0;

// Finds the moves that a board allows by trying each swap in the model, rating what it would match
// or mix, and undoing it. The hint routine flashes the best move after the board has been idle for
// a while. The shuffle routine looks for a board with neither a move nor a usable bomb, and
// rearranges it until it has a move and no ready match. Both compare eventCount with the value
// they last acted on, so they do not repeat themselves on an unchanged board.
constexpr float kSecondsBeforeHint = 5;
constexpr float kSecondsBeforeShuffle = 1;
// Added for a pair that mixes, so it outranks plain matches whose potential is below 100.
constexpr int kMixBonus = 100;
constexpr int kMostRepairs = 100;

// The board shrinks and wobbles while it is shuffled. `amount` runs from 0 to 1.
void PoseBoardForShuffle(float amount) {
  // Half way, at 0.5, the scale is 0.8 and the tilt swings up to 1.5 each way.
  Slot::folder->set_local_scale(Vec3(Lerp(1, 0.6f, amount)));
  Slot::folder->set_local_euler({0, 0, std::sin(Time::unscaled_time() * 40) * 3 * amount});
}

Routine VisualizeShuffle(float from, float to) {
  for (float t = 0; t < 1;) {
    // Unscaled time, so this takes about a third of a second whatever the game's speed. The clamp
    // below makes the last pose land exactly on `to`.
    t += Time::unscaled_delta() * 3;
    PoseBoardForShuffle(Lerp(from, to, EasingFunctions::easeInOutQuad(Clamp01(t))));
    co_await NextFrame();
  }
}

bool AreHintsDisabled() { return G::engine->tutorial_manager && G::engine->tutorial_manager->m3_hints_disabled; }

bool CanBeShuffled(const Ref<Chip>& chip) { return chip && !ChipExtensions::IsSugar(chip); }

}  // namespace

bool SessionAssistant::ApplyChipsSwap(const Ref<Slot>& s1, const Ref<Slot>& s2) {
  if (!s1 || !s2 || s1 == s2 || !s1->chip() || !s2->chip()) return false;
  // The last chips are saved too and put back after the exchange, so a trial swap and its undoing
  // leave them as they were.
  const Ref<Chip> chip1 = s1->chip(), chip2 = s2->chip(), last1 = s1->GetLastChip(), last2 = s2->GetLastChip();
  s1->set_chip(chip2);
  s2->set_chip(chip1);
  s1->SetLastChip(last1);
  s2->SetLastChip(last2);
  return true;
}

std::vector<SessionAssistant::Move> SessionAssistant::FindMoves(bool only_one) const {
  std::vector<Move> moves;
  if (!field || !field_assistant->owner().active_self()) return moves;
  for (const Ref<Slot>& slot : field->GetAliveSlots()) {
    if (!SlotExtensions::ContainsMoveableChip(slot)) continue;
    // Looking right and up is enough to meet each pair of neighbours once: the pair to the left is
    // found from the left cell.
    for (const EnumSide side : Utils::right_top_sides) {
      const std::optional<Move> move = RateSwap(slot, slot->GetReachableNearbySlot(side));
      if (!move) continue;
      moves.push_back(*move);
      if (only_one) return moves;
    }
  }
  return moves;
}

std::optional<SessionAssistant::Move> SessionAssistant::RateSwap(const Ref<Slot>& s1, const Ref<Slot>& s2) const {
  // Two chips of the same id would leave the board looking the same, so the swap is not worth a
  // trial.
  if (!SlotExtensions::ContainsMoveableChip(s2) || s1->chip()->id == s2->chip()->id) return std::nullopt;
  if (!ApplyChipsSwap(s1, s2)) return std::nullopt;
  const Ref<Solution> best1 = FindBestSolutionOverSlot(s1), best2 = FindBestSolutionOverSlot(s2);
  // Undone before anything else reads the cells. The search is const, and the caller must get the
  // board back unchanged.
  ApplyChipsSwap(s1, s2);

  const bool mixes = ChipsSwappingConfig::IsSpecialSwapping(s1->chip()->chipType, s2->chip()->chipType);
  // A swap that makes a match of potential 3 on one side, nothing on the other, and also mixes is
  // rated 3 + 0 + 100 = 103. One with neither match nor mix comes to 0 and is dropped.
  const int potencial = GetPotentialOr0(best1) + GetPotentialOr0(best2) + (mixes ? kMixBonus : 0);
  if (potencial < 1) return std::nullopt;
  // Keeps the stronger of the two matches, and the second on a tie. With no match on either side
  // the solution stays unset, which marks a move that only mixes.
  return Move{s1->coord, s2->coord, !best2 || GetPotentialOr0(best1) > best2->potential ? best1 : best2, potencial};
}

// Needs at least one move, as `at(0)` throws on an empty list. With potentials 3, 5 and 5, the
// second 5 replaces the first only if its colour is still wanted by the goals.
const SessionAssistant::Move& SessionAssistant::GetBestMove(const std::vector<Move>& moves) const {
  const Move* best = &moves.at(0);
  for (const Move& move : moves) {
    if (move.potencial > best->potencial || IsMoveHasTargetColor(move, *best)) best = &move;
  }
  return *best;
}

bool SessionAssistant::IsMoveHasTargetColor(const Move& move, const Move& best) const {
  return move.solution && move.potencial == best.potencial &&
         goals->GetColorTargetLeftCount(move.solution->color_id) > 0;
}

void SessionAssistant::ShowRandomHint() {
  const std::vector<Move> moves = isPlaying ? FindMoves() : std::vector<Move>();
  if (moves.empty()) return;
  const Move& best = GetBestMove(moves);
  if (best.IsBombMove()) return FlashBombChip(best);
  for (const Ref<Chip>& chip : best.solution->chips) chip->Flashing(eventCount);
}

void SessionAssistant::FlashBombChip(const Move& move) {
  for (const int2 place : {move.from, move.to}) {
    const Ref<Chip> chip = field->GetSlot(place)->chip();
    // Returns at the first bomb, so only one of the two chips flashes.
    if (ChipExtensions::IsBomb(chip)) return chip->Flashing(eventCount);
  }
}

Routine SessionAssistant::WaitUntilReadyFor(float seconds) {
  return Utils::WaitFor([self = Ref(this)] { return self->IsReadyForPlayerAction(); }, seconds);
}

Routine SessionAssistant::ShowingHintRoutine() {
  int shown_at = 0;
  co_await WaitSeconds(1);
  while (!goals->IsReached()) {
    co_await WaitUntilReadyFor(kSecondsBeforeHint);
    // One hint for each value of eventCount: after a hint at 4, the next waits for 5. While hints
    // are disabled `shown_at` stays as it was, so the hint can still come for the same event
    // later.
    if (eventCount <= shown_at || goals->IsReached() || AreHintsDisabled()) continue;
    shown_at = eventCount;
    ShowRandomHint();
  }
}

bool SessionAssistant::HasAnyBomb() const {
  return std::ranges::any_of(field->GetAliveSlots(), [](const Ref<Slot>& slot) {
    // A bomb under a block does not count. Any other keeps the board from being shuffled even when
    // no swap is left.
    return !slot->block() && (ChipExtensions::IsBomb(slot->chip()) || ChipExtensions::IsUltraColorBomb(slot->chip()));
  });
}

Routine SessionAssistant::ShuffleRoutine() {
  // Below any real count, so the opening board is checked as well.
  for (int checked_at = -1;;) {
    co_await WaitUntilReadyFor(kSecondsBeforeShuffle);
    if (goals->IsReached() || limitation->HasStopped()) co_return;
    // A limit that is only reached may yet be extended.
    if (limitation->IsReached() || eventCount <= checked_at) continue;
    checked_at = eventCount;
    if (!HasAnyMove() && !HasAnyBomb()) co_await Shuffle();
  }
}

Routine SessionAssistant::Shuffle() {
  if (!isPlaying) co_return;
  // Keeps the player, the hint and the other waits for a ready board out until the shuffle is
  // done.
  isPlaying = false;
  co_await VisualizeShuffle(0, 1);

  const SlotList slots = field->GetAliveSlots();
  RawShuffle(slots);
  for (int attempt = 0;; ++attempt) {
    const Solutions solutions = FindSolutions();
    // A good board has no match standing and at least one move; one without the other is not
    // enough.
    if (solutions.empty() && HasAnyMove()) break;
    // Some boards cannot be made playable, for instance with too few chips that may move. Past
    // this many attempts the level is ended as a loss.
    if (attempt > kMostRepairs) co_return ShowLosePopup();
    solutions.empty() ? RawShuffle(slots) : BreakUpSolutions(solutions, slots);
    PoseBoardForShuffle(1);
    co_await NextFrame();
  }

  AudioAssistant::TryShot("Shuffle");
  co_await VisualizeShuffle(1, 0);
  isPlaying = true;
}

void SessionAssistant::RawShuffle(const std::vector<Ref<Slot>>& slots) {
  // The new layout counts as an event, so the idle routines will look at it afresh.
  CountEvent();
  for (int i = 1; i < std::ssize(slots); ++i) {
    const Ref<Chip> a = slots[i]->chip(), b = slots[Random::Int(0, i)]->chip();
    if (CanBeShuffled(a) && CanBeShuffled(b)) Swap(a, b);
  }
}

// A match is listed once for each of its cells, so a match of three gets up to three tries at
// being broken. A stranger of the match's own colour is passed over, since it would leave the
// match whole.
void SessionAssistant::BreakUpSolutions(const Solutions& solutions, const std::vector<Ref<Slot>>& slots) {
  for (const Ref<Solution>& solution : solutions) {
    const Ref<Chip> stranger = Utils::GetRandom(slots)->chip();
    if (CanBeShuffled(stranger) && stranger->id != solution->color_id)
      Swap(Utils::GetRandom(solution->chips), stranger);
  }
}

// The chips get to their new cells by their own movement.
void SessionAssistant::Swap(const Ref<Chip>& a, const Ref<Chip>& b) {
  if (a && b && a != b && !a->slot->block() && !b->slot->block()) Exchange(a, b);
}

}  // namespace mochi
