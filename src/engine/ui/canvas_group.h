// Fades, mutes or switches off an object and all below it.
#pragma once

#include "engine/ui/element.h"

namespace engine {

class CanvasGroup : public Element {
 public:
  static void Describe(Description<CanvasGroup>& d);

  void Affect(Look& look) const override { look.tint.a *= alpha; }
  bool AdmitsPointer() const override { return blocks_pointer && alpha > 0; }

  float alpha = 1;             // At 0 the pointer passes through too, so what is hidden blocks nothing.
  bool blocks_pointer = true;  // When false, the pointer passes through.
  bool interactable = true;    // When false, controls still block the pointer but do not answer it.
};

}  // namespace engine
