/*
 * Takes a jelly down level by level. JellyCrush shows each lower level until 0, where
 * DestroyRoutine plays the effects, waits for the session's handler and removes the object.
 */
#include "m3/pieces/layers/jelly.h"

#include "engine/animation/clip_player.h"
#include "engine/render/flat/sprite_renderer.h"
#include "m3/core/goals/chip_actions_handler.h"
#include "m3/core/level/level_profile.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {

REGISTER_COMPONENT(Jelly);

void Jelly::Describe(Description<Jelly>& d) {
  d.Field("level", &Jelly::level);
  d.Field("sprites", &Jelly::sprites_).Required();
  d.Field("crush_fx", &Jelly::crush_fx_).Required();
}

void Jelly::OnCreate() {
  sr = GetComponentInChildren<SpriteRenderer>();
  anim_ = GetComponent<ClipPlayer>();
  // Needs the renderer found above.
  ShowLevel();
}

void Jelly::ShowLevel() { sr->sprite = PieceUtils::SpriteOfLevel(sprites_, level); }

void Jelly::JellyCrush() {
  // At 0 the destroying routine has already begun, and must not be started twice.
  if (level == 0) return;
  if (--level == 0) {
    StartRoutine(DestroyRoutine());
    return;
  }
  anim_->Play("JellyCrush");
  PieceUtils::Shot("JellyHit");
  ShowLevel();
}

Routine Jelly::DestroyRoutine() {
  PieceUtils::Shot("JellyCrush");
  PieceUtils::MakeCopy(crush_fx_, owner().position());
  if (const auto handler = PieceUtils::ChipHandler()) co_await handler->HandleJellyDestroy(this);
  // Comes last, because the handler works on this jelly while it is awaited.
  owner().Destroy();
}

Routine Jelly::PlayJellyDestroyAnimation() {
  // An empty routine here, so nothing is played.
  if (LevelProfile::main->HasTarget(EnumMatchThreeGoal::Jelly)) return {};
  return PieceUtils::PlayToEnd(anim_, "BlockDestroy");
}

}  // namespace mochi
