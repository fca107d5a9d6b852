// An element that is drawn in its rectangle, and that the pointer may hit there.
#pragma once

#include "engine/ui/element.h"

namespace engine {

class Graphic : public Element {
 public:
  static void Describe(Description<Graphic>& d);

  bool IsHit(Vec2 local_point) const override;

  Color color;
  bool blocks_pointer = true;
};

// Catches the pointer and draws nothing.
class HitArea : public Graphic {};

}  // namespace engine
