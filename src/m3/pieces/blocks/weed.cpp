/*
 * Spreads a plant over neighbouring chips and removes it when hit. Live weeds sit in a shared list
 * that Initialize fills and OnDestroy empties; Grow reads it to find cells to overgrow, and
 * BlockCrush starts the routine that ends in removal.
 */
#include "m3/pieces/blocks/weed.h"

#include "core/containers/collections.h"
#include "engine/animation/clip_player.h"
#include "engine/render/flat/sprite_renderer.h"
#include "m3/core/session/session_assistant.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/chips/chip.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {

REGISTER_COMPONENT(Weed);

void Weed::Describe(Description<Weed>& d) {
  d.Field("anim", &Weed::anim_).Required();
  d.Field("sprite", &Weed::sprite_).Required();
  d.Field("crush_effect", &Weed::crush_effect_).Required();
}

void Weed::Initialize() {
  // A weed at y 3 gets order -3 and one at y 0 gets 0, so those with a smaller y draw in front.
  sprite_->sorting_order = -slot->y();
  StampEvent();
  all().emplace_back(this);
}

void Weed::BlockCrush(bool force) {
  // The flag keeps a second hit during the death clip from starting the routine again.
  if (destroying_ || !TakeHit(force)) return;
  destroying_ = true;
  last_weed_crush = SessionAssistant::main->swapEvent;
  StartRoutine(DestroyRoutine());
}

Routine Weed::DestroyRoutine() {
  PieceUtils::MakeItem(crush_effect_, owner().position());
  PieceUtils::Shot("WeedCrush");
  co_await PieceUtils::PlayToEnd(anim_, "JellyDestroy");
  // The cell stays blocked until the clip has ended.
  slot->set_block(nullptr);
  owner().Destroy();
}

bool Weed::CanBeWeeded(const Ref<Slot>& slot) {
  return SlotExtensions::ContainsMoveableChip(slot) && !SlotExtensions::ContainsSugar(slot);
}

void Weed::Grow() {
  std::vector<Ref<Slot>> candidates;
  // Candidates are gathered before any weed is made, since Initialize appends to this list and
  // could invalidate the loop. Cells beside a new weed therefore wait for the next call.
  for (const Link<Weed>& weed : all()) {
    for (const EnumSide side : Utils::straightSides) {
      const Ref<Slot> neighbor = weed->slot->GetReachableNearbySlot(side);
      // A chip touching two weeds is listed once, so it is no likelier to be picked.
      if (CanBeWeeded(neighbor)) ListExtensions::AddOnce(candidates, neighbor);
    }
  }
  // If the candidates run out first, the rest of seed carries over.
  for (; seed > 0 && !candidates.empty(); --seed) {
    const auto picked = candidates.begin() + Random::Int(0, std::ssize(candidates));
    (*picked)->chip()->HideChip();
    CreateNewWeed(*picked);
    candidates.erase(picked);
  }
}

void Weed::CreateNewWeed(const Ref<Slot>& slot) {
  const Ref<SceneObject> object = PieceUtils::MakeItem("Weed", slot->position());
  object->set_name("SpawnedWeed_" + slot->coord.ToString());
  object->SetParent(slot->object());
  const Ref<Weed> weed = object->GetComponent<Weed>();
  slot->set_block(weed);
  // Must precede Initialize, which reads the slot's row.
  weed->slot = slot;
  PieceUtils::Shot("WeedCreate");
  weed->Initialize();
}

}  // namespace mochi
