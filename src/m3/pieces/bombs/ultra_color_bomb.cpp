/*
 * Connects the rainbow chip to the effect it sets off, and controls how its sprites are layered. A
 * swap supplies the victim directly, while a hit makes the bomb look for one; both then go through
 * ChipActions::UltraColor. The sorting orders saved on awake are the ones restored after a merging
 * animation has raised the icons.
 */
#include "m3/pieces/bombs/ultra_color_bomb.h"

#include "analytics/analytics.h"
#include "engine/render/flat/sprite_renderer.h"
#include "m3/core/field/field.h"
#include "m3/core/session/session_assistant.h"
#include "m3/pieces/bombs/chip_actions.h"
#include "m3/pieces/boosters/charged_booster.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/chips/chip_extensions.h"

namespace mochi {

REGISTER_COMPONENT(UltraColorBomb);
REGISTER_COMPONENT(UltraColorAnimationEvent);

void UltraColorBomb::Describe(Description<UltraColorBomb>& d) {
  d.Field("icon_sprite_renderer", &UltraColorBomb::icon_sprite_renderer_).Required();
  d.Field("inside_icon_sprite_renderer", &UltraColorBomb::inside_icon_sprite_renderer_).Required();
}

void UltraColorBomb::OnBombAwake() {
  // Saved before anything can raise them, since ReturnSortingOrdersToBasic has no other record of
  // the initial values.
  icon_basic_sorting_order_ = icon_sprite_renderer_->sorting_order;
  inside_icon_basic_sorting_order_ = inside_icon_sprite_renderer_->sorting_order;
}

std::vector<std::string> UltraColorBomb::GetClipNames() const {
  return {"Awake", "Destroying", "Flashing", "Stay", "Explode", "Spawn", "TwoBombsWithFx", "TwoBombsWithoutFx"};
}

// The birth stamp is not consulted here, so a swap works even in the event that made the bomb.
Routine UltraColorBomb::CompleteSwapping(Ref<Chip> swapped, Ref<SessionAssistant> session_assistant) {
  Analytics::SendM3Event("booster_charge", "use");
  co_await ChipActions::UltraColor(chip(), swapped, session_assistant);
}

Routine UltraColorBomb::Destroying(DestroyChipParameters parameters) {
  if (SurvivesHit()) co_return;
  if (is_spawned_by_charged_booster) SessionAssistant::main->charged_booster->OnActivateChargedBooster();
  // With no plain chip on the board there is no victim, and the routine ends without an effect.
  if (const Ref<Chip> victim = FindColoredTargetChip(chip()->slot)) {
    co_await ChipActions::UltraColor(chip(), victim, SessionAssistant::main);
  }
}

Ref<Chip> UltraColorBomb::FindColoredTargetChip(const Ref<Slot>& slot) {
  const Field& field = *SessionAssistant::main->field;
  // Straight neighbours are preferred to diagonal ones, and within each group the first match
  // wins. A null slot has no neighbours, so the search passes on to the whole board.
  for (const auto& sides : {Utils::straightSides, Utils::slantedSides}) {
    for (const EnumSide side : sides) {
      const Ref<Slot> neighbor = slot ? field.GetSlot(slot->coord + side) : nullptr;
      if (neighbor && ChipExtensions::IsSimple(neighbor->chip()) && !neighbor->chip()->busy()) return neighbor->chip();
    }
  }
  for (const Ref<Slot>& cell : field.GetAliveSlots()) {
    // The last resort takes the first plain chip in board order, even a busy one.
    if (ChipExtensions::IsSimple(cell->chip())) return cell->chip();
  }
  return nullptr;
}

void UltraColorBomb::SortSpriteRenderersTo(const std::string& sorting_layer) {
  // Inactive children are included, so a part switched on later is already in the right layer.
  for (const auto& renderer : GetComponentsInChildren<SpriteRenderer>(Inactive::Include)) {
    renderer->sorting_layer = sorting_layer;
  }
}

// One above the 3 that MoveInsideToForeground gives, so the icon stays in front of its inside.
void UltraColorBomb::MoveIconToForeground() { icon_sprite_renderer_->sorting_order = 4; }

void UltraColorBomb::MoveInsideToForeground() { inside_icon_sprite_renderer_->sorting_order = 3; }

void UltraColorBomb::ReturnSortingOrdersToBasic() {
  // The merging animation is awaited before this is called, and the bomb may have been destroyed
  // meanwhile.
  if (is_destroyed()) return;
  icon_sprite_renderer_->sorting_order = icon_basic_sorting_order_;
  inside_icon_sprite_renderer_->sorting_order = inside_icon_basic_sorting_order_;
}

// Binds the two methods to names, by which a clip can call them.
void UltraColorAnimationEvent::Describe(Description<UltraColorAnimationEvent>& d) {
  d.Method("StartMatching", &UltraColorAnimationEvent::StartMatching);
  d.Method("StartExplosion", &UltraColorAnimationEvent::StartExplosion);
}

}  // namespace mochi
