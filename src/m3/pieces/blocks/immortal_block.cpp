/*
 * Joins four neighbouring blocks into one large picture, drawn by the top left one, while the
 * other three go blank. Each block stays a blocker on its own cell.
 */
#include "m3/pieces/blocks/immortal_block.h"

#include "engine/render/flat/sprite_renderer.h"
#include "m3/core/field/field_assistant.h"
#include "m3/core/field/field_slots.h"
#include "m3/pieces/cells/slot.h"

namespace mochi {

REGISTER_COMPONENT(ImmortalBlock);

void ImmortalBlock::Describe(Description<ImmortalBlock>& d) {
  d.Field("large_sprite", &ImmortalBlock::large_sprite_).Required();
}

void ImmortalBlock::Initialize() { sprite_renderer = GetComponentInChildren<SpriteRenderer>(); }

Ref<ImmortalBlock> ImmortalBlock::TryGetImmortalBlock(int2 coord) {
  const Ref<Slot> cell = FieldAssistant::main->field_slots->GetSlot(coord);
  return cell ? cell->block().As<ImmortalBlock>() : nullptr;
}

void ImmortalBlock::CheckMergeToLarge() {
  if (merged_) return;
  const std::array others{TryGetImmortalBlock(slot->coord + EnumSide::Right),
                          TryGetImmortalBlock(slot->coord + EnumSide::Bottom),
                          TryGetImmortalBlock(slot->coord + EnumSide::BottomRight)};
  // A missing cell, or one holding something else, gives null, and then all four keep their own
  // pictures.
  if (std::ranges::any_of(others, std::logical_not())) return;
  Merge(large_sprite_);
  for (const Ref<ImmortalBlock>& other : others) other->Merge(nullptr);

  // The picture fills the square from its middle.
  SceneObject& view = sprite_renderer->owner();
  // The last of the others is the diagonal one, so the midpoint is the centre of the square.
  view.set_position((slot->position() + others.back()->slot->position()) / 2.0f);
  // Adds one cell step: with cells 1 apart, a picture of size 1 grows to 2.
  sprite_renderer->size += Vec2(Distance(slot->position(), others.front()->slot->position()));
}

void ImmortalBlock::Merge(const Ref<Sprite>& sprite) {
  sprite_renderer->sprite = sprite;
  merged_ = true;
}

}  // namespace mochi
