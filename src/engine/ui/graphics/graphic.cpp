/*
 * Describes the colour and pointer fields that graphics share, and counts a point as hit only
 * inside the rectangle with blocks_pointer set.
 */
#include "engine/ui/graphics/graphic.h"

#include "engine/reflect/describe.h"

namespace engine {

REGISTER_COMPONENT(HitArea);

void Graphic::Describe(Description<Graphic>& d) {
  d.Extends<Element>();
  d.Field("color", &Graphic::color);
  d.Field("blocks_pointer", &Graphic::blocks_pointer);
}

bool Graphic::IsHit(Vec2 local_point) const { return blocks_pointer && rect_transform().rect().Contains(local_point); }

}  // namespace engine
