/*
 * Swaps the material of the neighbouring image. Enabling clears the material to null, so one that
 * the image had before is not brought back.
 */
#include "ui/widgets/switchable_sprite.h"

#include "engine/render/material.h"
#include "engine/ui/graphics/image.h"

namespace mochi {

REGISTER_COMPONENT(SwitchableSprite);

void SwitchableSprite::Describe(Description<SwitchableSprite>& d) {
  d.Field("off_material", &SwitchableSprite::off_material_);
}

Ref<Image> SwitchableSprite::image() const { return GetComponent<Image>(); }

void SwitchableSprite::Enable(bool enabled) {
  if (off_material_) image()->material = enabled ? nullptr : off_material_;
}

}  // namespace mochi
