/*
 * Dresses a new jam and plays its sound; the type must be set before OnStart, which picks the
 * sprite by it.
 */
#include "m3/pieces/layers/jam.h"

#include "engine/render/flat/sprite_renderer.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {

REGISTER_COMPONENT(Jam);

void Jam::Describe(Description<Jam>& d) { d.Field("jamAsprite", &Jam::jamAsprite_).Required(); }

void Jam::OnStart() {
  if (type == TYPE_JAM_A) GetComponentInChildren<SpriteRenderer>()->sprite = jamAsprite_;
  PieceUtils::Shot("WeedCreate");
}

}  // namespace mochi
