/*
 * Registers the canvas group as a component and describes its three settings, with alpha as the
 * shorthand.
 */
#include "engine/ui/canvas_group.h"

#include "engine/reflect/describe.h"

namespace engine {

REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Describe(Description<CanvasGroup>& d) {
  d.Extends<Element>();
  d.Field("alpha", &CanvasGroup::alpha);
  d.Field("blocks_pointer", &CanvasGroup::blocks_pointer);
  d.Field("interactable", &CanvasGroup::interactable);
  d.Shorthand("alpha");
}

}  // namespace engine
