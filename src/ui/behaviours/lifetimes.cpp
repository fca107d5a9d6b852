/*
 * Registers six components and describes three of them; Lifetime destroys its owner after a time,
 * and FloatingText hands its text to a label at the start.
 */
#include "ui/behaviours/lifetimes.h"

#include "engine/ui/text/label.h"

namespace mochi {

REGISTER_COMPONENT(DestroyOnStart);
REGISTER_COMPONENT(DeatchOnStart);
REGISTER_COMPONENT(PutAway);
REGISTER_COMPONENT(Lifetime);
REGISTER_COMPONENT(SelfDestructAnimation);
REGISTER_COMPONENT(FloatingText);

void Lifetime::Describe(Description<Lifetime>& d) {
  d.Field("ttl", &Lifetime::ttl);
  d.Shorthand("ttl");
}

void Lifetime::OnStep() {
  clock_ += Time::delta();
  // The comparison is strict: with a ttl of 2 and steps of 0.5 from 0, the fifth step destroys the
  // owner.
  if (clock_ > ttl) owner().Destroy();
}

void SelfDestructAnimation::Describe(Description<SelfDestructAnimation>& d) {
  d.Method("Kill", &SelfDestructAnimation::Kill);
}

void FloatingText::Describe(Description<FloatingText>& d) {
  d.Field("text", &FloatingText::text);
  d.Field("label_3d", &FloatingText::label_3d_).Required();
  d.Method("Die", &FloatingText::Die);
}

void FloatingText::OnStart() { label_3d_->set_text(text); }

}  // namespace mochi
