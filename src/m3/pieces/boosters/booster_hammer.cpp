/*
 * Drops a hammer on the chosen cell and hits it once, partway through the hammer's clip. The
 * choice of cell is limited to those where a hit has an effect, and the routine ends only when the
 * clip does.
 */
#include "m3/pieces/boosters/booster_hammer.h"

#include "engine/animation/clip_player.h"
#include "m3/flow/hud/cpanel.h"
#include "m3/flow/hud/item_counter.h"
#include "m3/pieces/blocks/iblock.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/chips/chip_extensions.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {

REGISTER_COMPONENT(BoosterHammer);

void BoosterHammer::Describe(Description<BoosterHammer>& d) {
  d.Extends<InGameBooster>();
  d.Field("hammer", &BoosterHammer::hammer_).Required();
}

// A block decides alone, and the chip under it is not looked at. Without a block there must be a
// chip, and not one of the three kinds excluded below.
bool BoosterHammer::IsWorthHitting(const Ref<Slot>& slot) {
  using namespace ChipExtensions;
  if (slot->block()) return slot->block()->MakeSenseToHit();
  const Ref<Chip> chip = slot->chip();
  return chip && !IsSugar(chip) && !IsGrowing(chip) && !IsUltraColorBomb(chip);
}

bool BoosterHammer::CanBeAppliedOn(const Ref<Slot>& target) const {
  return !target->do_not_apply_booster_here && IsWorthHitting(target);
}

Routine BoosterHammer::ApplyOn(Ref<Slot> target) {
  // Keeps the booster's page up until the hammer is gone.
  ++CPanel::uiAnimation;
  // Lowers the count however the routine ends, even if it is dropped at one of the waits. A count
  // left raised would keep the page up.
  const ScopeExit release_page([] { --CPanel::uiAnimation; });

  const Ref<SceneObject> hammer = PieceUtils::MakeCopy(hammer_, target->position());
  co_await WaitSeconds(HAMMER_PUNCH_DELAY);
  SlotExtensions::Hit(target, /*jam_type=*/"", {.effect_name = "hammer_destroy_fx"});
  PieceUtils::Shot("BoosterHammer");
  ItemCounter::RefreshAll();
  // The hit came 1.15 seconds in, so this waits only for what is left of the clip.
  co_await WaitWhile([&] { return hammer->GetComponent<ClipPlayer>()->is_playing(); });
  hammer->Destroy();
}

}  // namespace mochi
