/*
 * Registers three small template components and runs two of them. One moves its object about a
 * remembered place on each step, the other hands its threshold to the image at start.
 */
#include "ui/behaviours/trimmings.h"

#include "core/scene/components.h"
#include "engine/ui/graphics/image.h"

namespace mochi {

REGISTER_COMPONENT(ShakeUIElement);
REGISTER_COMPONENT(AlphaHitTestMinimumThreshold);
REGISTER_COMPONENT(Dot);

void ShakeUIElement::Describe(Description<ShakeUIElement>& d) {
  d.Field("strength", &ShakeUIElement::strength_);
  d.Field("speed", &ShakeUIElement::speed_);
}

void ShakeUIElement::OnStep() {
  const float phase = Time::time() * speed_;
  // Sines stay within -1 and 1, so a strength of 3 strays at most 3 on either axis. Adding to the
  // stored place keeps offsets from piling up.
  owner().set_local_position(*start_position_ + Vec3(std::sin(phase), std::sin(phase * 2 + 333), 0) * strength_);
}

void ShakeUIElement::OnDisable() {
  if (start_position_) owner().set_local_position(*start_position_);
}

void AlphaHitTestMinimumThreshold::Describe(Description<AlphaHitTestMinimumThreshold>& d) {
  d.Field("alphaThreshold", &AlphaHitTestMinimumThreshold::alpha_threshold_);
  d.Shorthand("alphaThreshold");
}

void AlphaHitTestMinimumThreshold::OnStart() { EnsureComponent<Image>(object())->alpha_threshold = alpha_threshold_; }

void Dot::Describe(Description<Dot>& d) {
  d.Field("color", &Dot::color);
  d.Field("radius", &Dot::radius);
}

}  // namespace mochi
