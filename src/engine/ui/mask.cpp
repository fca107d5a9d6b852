/*
 * Registers the mask and lets its padding be set from data.
 */
#include "engine/ui/mask.h"

#include "engine/reflect/describe.h"

namespace engine {

REGISTER_COMPONENT(Mask);

void Mask::Describe(Description<Mask>& d) {
  d.Extends<Element>();
  d.Field("padding", &Mask::padding);
}

}  // namespace engine
