/*
 * Counts hits in a cycle of three and, at the third, recolours random chips on the board.
 * BlockCrush raises the level and HitRoutine plays the matching clip. At the end of a cycle
 * HitRoutine sets the level back and starts GenerationRoutine, which holds gravity while Recolor
 * handles the targets one after another. Chips can change during each wait, so Recolor checks its
 * target again after the trail.
 */
#include "m3/pieces/blocks/generator_block.h"

#include "engine/animation/clip_player.h"
#include "m3/core/field/field.h"
#include "m3/core/field/field_assistant.h"
#include "m3/core/session/session_assistant.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "m3/pieces/chips/chip.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {
namespace {

constexpr float RAY_FLY_DURATION = 0.2f;
constexpr int GENERATE_COUNT = 2;

}  // namespace

REGISTER_COMPONENT(GeneratorBlock);

void GeneratorBlock::Describe(Description<GeneratorBlock>& d) {
  d.Field("spawn_chip", &GeneratorBlock::spawn_chip_).Required();
  d.Field("generator_trail_fx", &GeneratorBlock::generator_trail_fx_).Required();
  d.Field("create_chip_fx", &GeneratorBlock::create_chip_fx_).Required();
}

void GeneratorBlock::Initialize() { anim_ = GetComponent<ClipPlayer>(); }

void GeneratorBlock::BlockCrush(bool force) {
  if (!TakeHit(force)) return;
  // From level 1 the first two hits give 2 and 3 and sound here. The third gives 4, above
  // GetLevels(), and is silent until the generation starts.
  if (++level <= GetLevels()) PieceUtils::Shot("ColorizingBlock");
  StartRoutine(HitRoutine());
}

Routine GeneratorBlock::HitRoutine() {
  Error::Verify(level >= 2 && level <= 4, "Unknown generator block level: {0}", level);
  if (level < 4) {
    anim_->Play(level == 2 ? "progress_to_second_stage" : "progress_to_third_stage");
    co_return;
  }
  // Set back before the wait, so a hit that lands during the clip counts towards the next cycle:
  // it makes the level 2, not 5, which the check above would reject.
  level = 1;
  anim_->Play("progress_to_fourth_stage");
  co_await WaitWhile([this] { return anim_->IsPlaying("progress_to_fourth_stage"); });
  // Started, not awaited, so the return clip can play while the trails are still flying.
  StartRoutine(GenerationRoutine());
  // Unless another hit has moved it on meanwhile.
  if (level == 1) anim_->Play("return_to_first_stage");
}

Routine GeneratorBlock::GenerationRoutine() {
  PieceUtils::Shot("BlockHit");
  {
    SlotGravity::Pause();
    // The inner scope ends before the test of the pause below, so this block's own hold is already
    // released there. The guard also resumes gravity if the routine is dropped halfway.
    const ScopeExit resume(SlotGravity::Resume);
    const Field& field = *SessionAssistant::main->field;
    for (const Ref<Slot>& target : FieldExtensions::GetRandomPossibleForGeneratorSlots(field, GENERATE_COUNT, color)) {
      // Awaited inside the loop, so the second trail leaves only after the first chip has been
      // replaced.
      co_await Recolor(target);
    }
  }
  // This block's own pause is over, so a count still above zero belongs to another holder, and the
  // movement id and event count are left alone.
  if (SlotGravity::pause > 0) co_return;
  SessionAssistant::main->IncMovementId();
  SessionAssistant::main->CountEvent();
}

// A blast or a goal can take the chip before the trail sets out, or while it flies.
Routine GeneratorBlock::Recolor(Ref<Slot> target) {
  const Ref<Chip> old_chip = target->chip();
  // Comparing with the chip seen at the start matters: the cell may hold a different chip by now,
  // and that one must not be replaced.
  const auto is_still_there = [&] { return old_chip && !old_chip->destroying && target->chip() == old_chip; };
  if (!is_still_there()) co_return;
  {
    old_chip->set_busy(true);
    // The chip is released when the trail arrives, before it is looked at again, and also if the
    // routine is dropped in flight.
    const ScopeExit release([&] { old_chip->set_busy(false); });
    co_await SendTrail(target->position());
  }
  if (!is_still_there()) co_return;

  Instantiate(create_chip_fx_, target->object());
  // The old chip goes before the new one is put into the same cell.
  old_chip->HideChip();
  const Ref<Chip> chip = FieldAssistant::main->InstantiateNewSimpleChipTo(target, target->position(), color);
  chip->PlayOneTimeAnimation(spawn_chip_);
}

Routine GeneratorBlock::SendTrail(Vec3 to) {
  const Vec3 from = owner().position();
  const Ref<SceneObject> trail = PieceUtils::MakeCopy(generator_trail_fx_, from);
  for (float time = 0; time < RAY_FLY_DURATION;) {
    co_await NextFrame();
    time += Time::delta();
    // The trail may be gone before the time is up. The wait still runs its full length, so the new
    // chip comes no earlier.
    if (trail) trail->set_position(Lerp(from, to, time / RAY_FLY_DURATION));
  }
}

}  // namespace mochi
