/*
 * Keeps the enabled lights in a roster, from which a camera's light is looked up afresh on each
 * call.
 */
#include "engine/render/lighting.h"

#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/scene/roster.h"

namespace engine {

REGISTER_COMPONENT(Lighting);

void Lighting::Describe(Description<Lighting>& d) {
  // Exposes a member of the nested light as if it were the component's own.
  const auto field = [&d]<class T>(std::string_view name, T Light::* member) {
    d.Property(
        name, [member](const Lighting& self) { return self.light.*member; },
        [member](Lighting& self, T value) { self.light.*member = value; });
  };
  field("sky", &Light::sky);
  field("ground", &Light::ground);
  field("key", &Light::key);
  field("direction", &Light::direction);
  field("rim", &Light::rim);
  field("crease", &Light::crease);
}

Light Lighting::For(const Camera& camera) {
  Light light;
  Roster<Lighting>::ForEach([&](const Lighting& lighting) {
    // Doesn't stop at the first match: a later one replaces it whole, and with none the defaults
    // of Light stay.
    if (camera.SeesLayer(lighting.owner().layer())) light = lighting.light;
  });
  return light;
}

void Lighting::OnEnable() { Roster<Lighting>::Add(this); }
void Lighting::OnDisable() { Roster<Lighting>::Remove(this); }

}  // namespace engine
