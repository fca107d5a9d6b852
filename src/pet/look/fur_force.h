// Bends the fur with wind and gravity, and chooses how many layers of it are drawn.
#pragma once

#include "config/pet_enums.h"
#include "core/prelude.h"

namespace engine {
class Camera;
class Material;
class Renderer;
}  // namespace engine

namespace mochi {

class FurForceCS : public Component {
 public:
  static constexpr float SMOOTHED_TOLERANCE = 0.001f;
  // The materials take the force once it differs from theirs by this much: the tips of the hairs, which it moves by at
  // most half the fur's length at full force, then move by a fraction of a pixel, and a frame in which nothing else
  // moves need not be drawn again.
  static constexpr float APPLIED_TOLERANCE = 0.05f;
  static constexpr std::string_view QUALITY_TARGET_MATERIAL_NAME = "MochiFur (Instance)";

  static void Describe(Description<FurForceCS>& d);

  void SetViewQuality(EnumPetViewQuality value);
  bool IsVisibleFrom(const Camera& from_camera) const;

  void OnCreate() override;
  void OnStep() override;

  float smoothing = 10;
  // Fur trails behind the way the body moves.
  bool addRigidbodyForce = false;
  float rigidbodyForceFactor = 1;
  bool addGravityToForce = false;
  float gravityFactor = 0.1f;
  bool addWindForce = false;
  float windForceSpeed = 1;
  Vec3 windForceFactor{100};

 private:
  Ref<Material> FindFurMaterial() const;
  Vec3 Noise(float speed) const;
  void ApplyForceSmoothedToMaterial(const Link<Renderer>& render, int32_t material_id) const;

  // The first carries the material whose quality changes. A negative slot skips its renderer.
  Link<Renderer> render1, render2, render3;
  int32_t material_id1 = 1, material_id2 = 1, material_id3 = 1;

  Vec3 perlinrandom = kZero;
  Vec3 forceSmoothed = kZero;
  std::optional<Vec3> forceApplied;
};

}  // namespace mochi
