/*
 * Wears a stone down hit by hit and plays out its end. Hit lowers the level and shows the new one
 * until none is left, then asks the Chip to destroy itself. Destroying, which can also come
 * without a Hit, makes the fragments and hands over to the session's handler.
 */
#include "m3/pieces/chips/stone_chip.h"

#include "engine/render/flat/sprite_renderer.h"
#include "m3/core/goals/chip_actions_handler.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {

const std::map<EnumStone, int> StoneChip::max_level_by_type{
    {EnumStone::Any, 1}, {EnumStone::Bowl, 1}, {EnumStone::Cup, 1}, {EnumStone::Saucer, 1}, {EnumStone::Pot, 3}};

REGISTER_COMPONENT(StoneChip);

void StoneChip::Describe(Description<StoneChip>& d) {
  d.Field("stone_type", &StoneChip::stone_type);
  d.Field("sprites", &StoneChip::sprites_).Required();
}

void StoneChip::Hit() {
  // At 0 it is already breaking, and a further hit must not ask again.
  if (level == 0) return;
  // A pot at level 3 goes to 2 with StonePot2, then to 1 with StonePot1. The third hit reaches 0,
  // and StonePotBreak comes from Destroying.
  if (--level > 0) {
    chip()->Play("StoneCrush");
    PlaySound();
    ShowLevel();
    return;
  }
  chip()->DestroyChip();
  // A block over it took the hit.
  if (!chip()->destroying) level = 1;
}

void StoneChip::ShowLevel() { sprite_renderer()->sprite = PieceUtils::SpriteOfLevel(sprites_, level); }

void StoneChip::PlaySound() const {
  if (stone_type != EnumStone::Pot) return PieceUtils::Shot("BlockCrush");
  constexpr std::array kPotSounds{"StonePotBreak", "StonePot1", "StonePot2"};
  Error::Verify(level >= 0 && level < std::ssize(kPotSounds), "Unknown stone pot level: {0}", level);
  PieceUtils::Shot(kPotSounds[level]);
}

Routine StoneChip::Destroying(DestroyChipParameters parameters) {
  // DestroyChip can end it at any level.
  level = 0;
  PlaySound();
  chip()->HighlightSlot();
  co_await Flinch();
  PieceUtils::MakeItem(stone_type == EnumStone::Pot ? "StonePotCrush" : "StoneCrush", owner().position());
  if (const auto handler = PieceUtils::ChipHandler()) co_await handler->HandleStoneChipDestroy(this);
  co_await chip()->WaitWhilePlaying("HideChip");  // Not packed: a stone may have it
}

}  // namespace mochi
