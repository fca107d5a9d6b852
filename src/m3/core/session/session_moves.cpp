// The player's moves: swaps, taps and the mixes that swaps set off. The matches they make are the cascade's to apply.
#include "analytics/analytics.h"
#include "core/waits.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/goals/session_limitation.h"
#include "m3/core/session/chips_swapping_config.h"
#include "m3/core/session/session_assistant.h"
#include "m3/core/settings/config.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/chips/chip_extensions.h"
#include "ui/sound/audio_assistant.h"

namespace mochi {
namespace {

// How far two swapping chips swing aside to pass each other.
constexpr float kBulge = 0.13f;

bool IsInSlot(const Ref<Chip>& chip) { return chip && chip->slot; }

}  // namespace

// Goes through the mixes in the order of the config, so where two fit the same pair the earlier
// one wins.
const ChipsSwappingConfig* ChipsSwappingConfig::FindMix(std::string_view x, std::string_view y) {
  for (const ChipsSwappingConfig& mix : Config::instance().mixes()) {
    if (mix.Compare(x, y)) return &mix;
  }
  return nullptr;
}

// Serves taps as well as swaps. The limit and the goals are tested here so that nothing new can
// start while the last move plays out, and `swapping()` allows one swap at a time.
bool SessionAssistant::CanSwap(const Ref<Chip>& chip) const {
  if (!isPlaying || limitation->IsReached() || goals->IsReached() || swapping()) return false;
  if (!IsInSlot(chip) || chip->destroying || chip->busy() || chip->is_moving) return false;
  return !chip->slot->block() && chip->swapable;
}

void SessionAssistant::SwapByPlayer(const Ref<Chip>& a, const Ref<Chip>& b, bool only_for_matching, bool by_ai,
                                    float factor) {
  StartRoutine(SwapByPlayerRoutine(a, b, only_for_matching, by_ai, factor));
}

Routine SessionAssistant::SwapByPlayerRoutine(Ref<Chip> a, Ref<Chip> b, bool only_for_matching, bool by_ai,
                                              float factor) {
  // Must come before the count is raised, because CanSwap refuses while a swap is in progress.
  if (!CanSwap(a) || !CanSwap(b)) co_return;
  // Done before the chips move, so that MakeMove can ask whether the pair mixes when it decides if
  // the swap stands.
  chips_swapping.Setup(a, b);
  ++swaps_in_progress;
  const ScopeExit end([this] { --swaps_in_progress; });
  co_await MakeMove(a, b, factor, only_for_matching, by_ai);
}

Routine SessionAssistant::MakeMove(Ref<Chip> a, Ref<Chip> b, float factor, bool only_for_matching, bool by_ai) {
  // Kept from before the swap, as the chips change cells in it. Matches are then looked for over
  // both cells.
  const Ref<Slot> slot_a = a->slot, slot_b = b->slot;
  co_await ChangePositions(a, b, factor);
  // A chip may be destroyed on its way. The move is then dropped: it costs nothing and counts as
  // no event.
  if (!IsInSlot(a) || !IsInSlot(b)) co_return;

  const bool is_square = FindSquareSolutionOverSlot(slot_a, nullptr) || FindSquareSolutionOverSlot(slot_b, nullptr);
  const bool has_match = is_square || FindSolutionOverSlot(slot_a) || FindSolutionOverSlot(slot_b);
  if (is_square) Analytics::SendM3Event("square_move");
  if (has_match || chips_swapping.is_special() || only_for_matching) {
    AudioAssistant::TryShot("SwapSuccess");
    // The weeds and the moving blocks wait for this count to rise, so they act after a swap that
    // stood and not after one that was turned back. A swap by the AI raises it too, though it
    // costs no move.
    ++swapEvent;
    if (!by_ai) limitation->AddMoves(-1);
  } else {
    AudioAssistant::TryShot("SwapFailed");
    // The chips have already traded cells, so the same call carries them back.
    co_await ChangePositions(a, b, 0);
  }
  CountEvent();
}

Routine SessionAssistant::ChangePositions(Ref<Chip> a, Ref<Chip> b, float factor) {
  a->set_busy(true);
  b->set_busy(true);
  // Frees both chips on each way out, including the early return when one is lost on the way.
  const ScopeExit release([&] {
    a->set_busy(false);
    b->set_busy(false);
  });
  co_await DoChangePositions(a, b, factor);
}

Routine SessionAssistant::DoChangePositions(Ref<Chip> a, Ref<Chip> b, float factor) {
  const Vec3 pos_a = a->slot->position(), pos_b = b->slot->position();
  // Across the line of the swap: chips in one column swing sideways, chips in one row swing up and
  // down.
  const Vec3 aside = a->slot->x() == b->slot->x() ? kRight : kUp;
  const float duration = Config::instance().settings().feel.swap_duration;
  // Starts where the drag left off: with a duration of 0.2 and a factor of 0.4, progress begins at
  // 0.08.
  for (float progress = duration * factor; progress <= duration; progress += Time::delta()) {
    if (!a || !b) co_return;
    const float t = EasingFunctions::easeInOutQuad(InverseLerp(0, duration, progress));
    // Zero at both ends and widest half way, at 0.13. The two chips take it with opposite signs
    // and so pass on different sides.
    const Vec3 bulge = aside * std::sin(t * kPi) * kBulge;
    a->owner().set_position(Lerp(pos_a, pos_b, t) + bulge);
    b->owner().set_position(Lerp(pos_b, pos_a, t) - bulge);
    co_await NextFrame();
  }
  if (!IsInSlot(a) || !IsInSlot(b)) co_return;
  // The last frame of the loop can fall short of the end, so the chips are set down exactly.
  a->owner().set_position(pos_b);
  b->owner().set_position(pos_a);
  Exchange(a, b);
}

void SessionAssistant::Exchange(const Ref<Chip>& a, const Ref<Chip>& b) {
  a->movementID = IncMovementId();
  b->movementID = IncMovementId();
  // Both cells are read before either is given its new chip, since after that a chip's own `slot`
  // may no longer name the old one.
  const Ref<Slot> slot_a = a->slot, slot_b = b->slot;
  slot_b->set_chip(a);
  slot_a->set_chip(b);
  // A chip keeps behind the one that last left its cell, so these two would wait for each other for ever.
  slot_a->SetLastChip(nullptr);
  slot_b->SetLastChip(nullptr);
}

void SessionAssistant::CompleteChipsSwapping() {
  if (chips_swapping.is_special()) {
    const Ref<Chip> target = chips_swapping.target, source = chips_swapping.source;
    if (!target || !source) return Log::Error("Reject invalid mix: " + chips_swapping.ToDebugString());
    // A blast has set it off since the swap began.
    if (target->destroying) return chips_swapping.Clear();
    if (chips_swapping.jammed() && (ChipExtensions::IsBomb(target) || ChipExtensions::IsUltraColorBomb(target))) {
      SlotExtensions::Jam(target->slot, chips_swapping.jam_type);
    }
    if (const Ref<ISwappingTarget> mixer = target->GetComponent<ISwappingTarget>()) {
      // The mix runs on as a routine of its own, and the record of the swap is cleared below
      // without waiting for it. The source is therefore handed over here.
      StartRoutine(mixer->CompleteSwapping(source, this));
    } else {
      Log::Error("Unable complete swapping because target doesn't contain component ISwappingTarget, target is " +
                 target->ToString());
    }
  }
  chips_swapping.Clear();
}

bool SessionAssistant::TapOnChip(const Ref<Chip>& chip) {
  // Answers false when the tap does nothing, and then no move is spent.
  if (!chip || !chip->tap_destroyable || !CanSwap(chip)) return false;
  CountEvent();
  limitation->AddMoves(-1);
  // A tap counts as an action that stood, so weeds and moving blocks answer it as they do a swap.
  ++swapEvent;
  chip->set_busy(true);
  chip->DestroyChip();
  return true;
}

}  // namespace mochi
