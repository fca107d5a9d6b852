// The soft light on meshes: a sky and a ground colour, one key light that wraps round, and a rim.
#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;

struct Light {
  Color sky = Color::FromHex(0xCAC8D4);
  Color ground = Color::FromHex(0xC0A6A4);
  Color key = Color::FromHex(0x464436);
  Vec3 direction{0.45f, -0.65f, 0.6f};  // The way that the key light travels.
  Color rim = Color::FromHex(0x2C2824);
  Color crease = Color::FromHex(0xC4ACB0);  // What is left of the light where shapes meet.
};

// Changes the light for the cameras that see its object's layer. The one enabled last holds.
class Lighting : public Component {
 public:
  static void Describe(Description<Lighting>& d);

  static Light For(const Camera& camera);

  void OnEnable() override;
  void OnDisable() override;

  Light light;
};

}  // namespace engine
