/*
 * Lets the player pick two chips, then has a paw carry the first to the second's place while the
 * second flies back. The booster gathers the taps and passes the cells to the paw's controller,
 * which marks them and plays the exchange. During the flight only the chips' objects move; the
 * cells keep their chips until the session swaps them at the end. The use is reported after the
 * second choice and before the animation.
 */
#include "m3/pieces/boosters/booster_hand.h"

#include "core/waits.h"
#include "engine/animation/clip_player.h"
#include "engine/input/input.h"
#include "engine/render/flat/sprite_renderer.h"
#include "m3/core/control/control_assistant.h"
#include "m3/core/session/session_assistant.h"
#include "m3/pieces/blocks/iblock.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/chips/chip_extensions.h"
#include "m3/pieces/piece_utils.h"
#include "ui/object_templates.h"

namespace mochi {
namespace {

constexpr int kForegroundOrder = 4;
constexpr float kAtOnce = 10;  // As the part of a swap's way that is covered already.

void Remove(const Ref<SceneObject>& object) {
  if (object) object->Destroy();
}

void MoveChipToForeground(const Chip& chip) {
  if (const auto renderer = chip.sprite_renderer()) renderer->sorting_order = kForegroundOrder;
}

// The chip is looked up once at the start, and the cells are not changed. Setting the position at
// the end puts the chip exactly on its goal, whatever the transition left.
Routine MoveChip(Ref<Slot> from, Ref<Slot> to, AnimationTransition transition) {
  const Ref<SceneObject> chip = from->chip()->object();
  MoveChipToForeground(*from->chip());
  co_await transition.Play(chip, chip->position(), to->position());
  chip->set_position(to->position());
}

// The clip is lent to the chip's player under a fixed name and taken off again, so the chip keeps
// nothing of the booster's. A chip without a player is given one.
Routine EndChipAnimation(Ref<Chip> chip, Ref<AnimationClip> clip) {
  constexpr char kName[] = "hand_booster_chip";
  MoveChipToForeground(*chip);
  const Ref<ClipPlayer> player = chip->owner().GetOrAddComponent<ClipPlayer>();
  player->AddClip(clip, kName);
  co_await PieceUtils::PlayToEnd(player, kName);
  player->RemoveClip(kName);
}

}  // namespace

REGISTER_COMPONENT(BoosterHand);
REGISTER_COMPONENT(BoosterHandController);

void BoosterHand::Describe(Description<BoosterHand>& d) {
  d.Extends<InGameBooster>();
  d.Field("paw", &BoosterHand::paw_).Required();
}

// Accepts null, as a release may hit no cell.
bool BoosterHand::CanBeAppliedOn(const Ref<Slot>& target) {
  if (!target || target->do_not_apply_booster_here || target->block()) return false;
  const Ref<Chip> chip = target->chip();
  return chip && !ChipExtensions::IsSugar(chip) && !ChipExtensions::IsGrowing(chip);
}

void BoosterHand::OnBoosterEnable() {
  hand_controller_ = PieceUtils::MakeCopy(paw_, kZero)->GetComponent<BoosterHandController>();
}

void BoosterHand::OnBoosterDisable() {
  // The paw destroys itself after an exchange, so this is for a booster that ends earlier.
  if (hand_controller_) hand_controller_->owner().Destroy();
}

Routine BoosterHand::BoosterLogicRoutine() {
  const Ref<BoosterHandController> paw = hand_controller_;
  for (int chosen = 0; chosen < 2;) {
    co_await HandleChipTap();
    // The first good tap makes the count 1 and marks the start; the second makes it 2, marks the
    // end and leaves the loop. A second tap on the start cell counts as a miss, which either
    // cancels or is ignored.
    if (CanBeAppliedOn(slot_) && !paw->IsDoubleTap(slot_)) {
      ++chosen == 1 ? paw->SetupStartChip(slot_) : paw->SetupEndChip(slot_);
    } else if (DoesMissCancel()) {
      // Leaves before the use is reported, so a cancelled booster is not spent by this routine.
      co_return;
    }
  }
  // Both calls come before the animation, so an exchange that is cut short has still been counted.
  SessionAssistant::main->CountEvent();
  ReportUse();
  co_await paw->StartSwap();
}

Routine BoosterHand::HandleChipTap() {
  co_await WaitUntil([] { return Input::WentUp(); });
  slot_ = ControlAssistant::main->GetSlotFromTouch();
  // Without this frame the next call would see the same release again and take one tap for two.
  co_await NextFrame();
  if (CanBeAppliedOn(slot_)) PieceUtils::Shot("BoosterPaw");
}

void BoosterHandController::Describe(Description<BoosterHandController>& d) {
  d.Field("animation", &BoosterHandController::animation_).Required();
  d.Field("movement_transition", &BoosterHandController::movement_transition_);
  d.Field("end_chip_transition", &BoosterHandController::end_chip_transition_);
  d.Field("chip_trail", &BoosterHandController::chip_trail_).Required();
  d.Field("chip_mark", &BoosterHandController::chip_mark_).Required();
  d.Field("slot_mark", &BoosterHandController::slot_mark_).Required();
  d.Field("end_chip_anim", &BoosterHandController::end_chip_anim_).Required();
}

// The marks are objects of their own at the cells, so they have to be removed one by one. Some may
// be gone already, or never made if fewer than two chips were chosen.
void BoosterHandController::OnDestroy() {
  for (const Choice* choice : {&start_, &end_}) {
    Remove(choice->chip_fx);
    Remove(choice->slot_fx);
  }
}

// Moves the paw before showing it, so that it doesn't flash up at its old place.
void BoosterHandController::SetupStartChip(const Ref<Slot>& start_slot) {
  owner().set_position(start_slot->position());
  owner().SetActive(true);
  start_ = SetupSlotFX(start_slot);
}

BoosterHandController::Choice BoosterHandController::SetupSlotFX(const Ref<Slot>& slot) const {
  return {slot, PieceUtils::MakeCopy(chip_mark_, slot->position()), PieceUtils::MakeCopy(slot_mark_, slot->position())};
}

// The paw's start clip runs alone, and then paw and chips move together. Destroying the paw last
// also clears the remaining marks through OnDestroy.
Routine BoosterHandController::StartSwap() {
  co_await PieceUtils::PlayToEnd(animation_, BOOSTER_START_CLIP);
  Remove(start_.chip_fx);
  co_await WaitToComplete(HandMovement(), ChipsMovement());
  owner().Destroy();
}

// Runs both side by side and ends when the slower one does.
Routine BoosterHandController::WaitToComplete(Routine first, Routine second) {
  const auto runner = RoutineMultiRunner::Instantiate(this);
  runner->Run(std::move(first));
  runner->Run(std::move(second));
  return runner->WaitAndRelease();
}

Routine BoosterHandController::HandMovement() {
  // The first chip uses the same transition between the same cells, which keeps it in the paw's
  // grip.
  co_await movement_transition_.Play(object(), start_.slot->position(), end_.slot->position());
  co_await PieceUtils::PlayToEnd(animation_, BOOSTER_END_CLIP);
}

Routine BoosterHandController::ChipsMovement() {
  const Ref<Chip> first = start_.slot->chip();
  const Ref<Chip> second = end_.slot->chip();
  std::array locks{first->DisablePhysics(), second->DisablePhysics()};
  // Frees the chips even if the routine is dropped halfway. Until then physics must not pull them
  // back to the cells they still belong to.
  const ScopeExit unlock([&] { std::ranges::for_each(locks, &Chip::PhysicsLock::Release); });
  co_await WaitToComplete(MoveStartChip(), MoveEndChip());
  // The chips already stand in each other's places, so the real swap is told that its way is
  // covered and has nothing left to show.
  co_await SessionAssistant::main->ChangePositions(first, second, kAtOnce);
}

Routine BoosterHandController::MoveStartChip() {
  co_await MoveChip(start_.slot, end_.slot, movement_transition_);
  Remove(end_.chip_fx);
}

// The second chip first plays its own clip and only then sets off, so it leaves later than the
// first.
Routine BoosterHandController::MoveEndChip() {
  const Ref<Chip> chip = end_.slot->chip();
  co_await EndChipAnimation(chip, end_chip_anim_);
  const Ref<SceneObject> trail = ObjectTemplates::New(chip_trail_, chip->object());
  co_await MoveChip(end_.slot, start_.slot, end_chip_transition_);
  trail->Destroy();
}

}  // namespace mochi
