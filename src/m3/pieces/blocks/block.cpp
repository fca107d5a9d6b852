/*
 * Wears a block down one level for each hit that gets through, and takes it off the board when the
 * level reaches zero. LayeredBlock owns that path, from BlockCrush through ShowLevel or
 * DestroyRoutine, and asks its subclasses for the sprites, the effects, the error text and the
 * call to the goal handler. The cell is freed at once, while the object itself lives until the
 * handler has finished.
 */
#include "m3/pieces/blocks/block.h"

#include "engine/animation/clip_player.h"
#include "engine/animation/particle_renderer.h"
#include "engine/render/flat/sprite_renderer.h"
#include "engine/render/material.h"
#include "m3/core/goals/chip_actions_handler.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/chips/chip.h"
#include "m3/pieces/piece_utils.h"
#include "ui/object_templates.h"

namespace mochi {

REGISTER_COMPONENT(Block);
REGISTER_COMPONENT(ColoredBlock);

void LayeredBlock::Describe(Description<LayeredBlock>& d) {
  d.Field("crush_effect", &LayeredBlock::crush_effect_).Required();
}

// The level, and for a coloured block the colour, must be set before this, since ShowLevel picks
// the picture from them. The stamp keeps an unforced hit of the current event from counting
// against a block that has just appeared.
void LayeredBlock::Initialize() {
  sr = GetComponentInChildren<SpriteRenderer>();
  anim_ = GetComponent<ClipPlayer>();
  StampEvent();
  ShowLevel(level);
}

void LayeredBlock::SetInitialVisualState() {
  // Shows the full picture whatever the level field says. It draws through sr, so that link must
  // be set first.
  ShowLevel(GetLevels());
  flies_to_goal_ = true;
}

void LayeredBlock::ShowLevel(int shown_level) {
  const Sprites* by_level = sprites();
  sr->sprite = by_level ? PieceUtils::SpriteOfLevel(*by_level, shown_level) : nullptr;
}

void LayeredBlock::BlockCrush(bool force) {
  // The order matters: a block on its way out returns before TakeHit, so even a forced hit cannot
  // start a second destruction.
  if (destroying_ || !TakeHit(force)) return;
  if (level <= 0) return ReportHitAtZero();
  // From level 3, the first two hits leave 2 and 1 and only change the picture. The third leaves 0
  // and goes on to the destruction below.
  if (--level > 0) {
    anim_->Play("BlockCrush");
    PieceUtils::Shot("BlockHit");
    ShowLevel(level);
    return;
  }
  destroying_ = true;
  // Chips may fall in while the block is still on its way out.
  slot->set_block(nullptr);
  StartRoutine(DestroyRoutine());
}

Routine LayeredBlock::DestroyRoutine() {
  PlayCrushEffects();
  // The object must outlive this wait, because the handler is given the block itself. Without a
  // handler it is destroyed right after the effects start.
  if (const auto handler = PieceUtils::ChipHandler()) co_await HandleDestroy(*handler);
  owner().Destroy();
}

Routine LayeredBlock::PlayBlockDestroy() {
  // It would crumble to nothing in the air.
  return flies_to_goal_ ? Routine() : PieceUtils::PlayToEnd(anim_, "BlockDestroy");
}

Ref<SceneObject> LayeredBlock::MakeCrushEffect() const {
  return PieceUtils::MakeItem(crush_effect_, owner().position());
}

void Block::Describe(Description<Block>& d) {
  d.Extends<LayeredBlock>();
  d.Field("sprites", &Block::sprites_).Required();
}

void Block::ReportHitAtZero() const { Log::Error("Ignoring attempt to crush block with zero level"); }

void Block::PlayCrushEffects() const {
  MakeCrushEffect();
  PieceUtils::Shot("TileCrush");
}

Routine Block::HandleDestroy(IChipActionsHandler& handler) { return handler.HandleBlockDestroy(this); }

void ColoredBlock::Describe(Description<ColoredBlock>& d) {
  d.Extends<LayeredBlock>();
  d.Field("blue_sprites", &ColoredBlock::blue_sprites_).Required();
  d.Field("orange_sprites", &ColoredBlock::orange_sprites_).Required();
}

// For any other colour the error is logged and ShowLevel clears the sprite, so the block stays on
// its cell unseen.
const LayeredBlock::Sprites* ColoredBlock::sprites() const {
  if (color == Chip::blockLightBlueColorID) return &blue_sprites_;
  if (color == Chip::blockOrangeColorID) return &orange_sprites_;
  Log::Errorf("Unable find sprites by color {0}", color);
  return nullptr;
}

void ColoredBlock::ReportHitAtZero() const { Log::Error("Paradox: attempt to crush block with zero level"); }

void ColoredBlock::PlayCrushEffects() const {
  const Ref<SceneObject> effect = MakeCrushEffect();
  // Only orange swaps the texture of the shards; light blue keeps the one the effect comes with.
  if (effect && color == Chip::blockOrangeColorID) {
    const auto shards = ObjectTemplates::Load<Texture>("Sprites/Slots/Block/BlockParticleOrange");
    effect->GetComponent<ParticleRenderer>()->material()->SetTexture(Material::kMainTexture, shards);
  }
  PieceUtils::Shot("BlockCrush");
}

Routine ColoredBlock::HandleDestroy(IChipActionsHandler& handler) { return handler.HandleColoredBlockDestroy(this); }

}  // namespace mochi
