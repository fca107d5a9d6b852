// Finds the enabled colliders along a ray or under a point.
#pragma once

#include <optional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

namespace engine {

struct RaycastHit {
  Ref<Collider> collider;
  Vec3 point = kZero;
  Vec3 normal = kZero;
  float distance = 0;

  Ref<SceneObject> object() const { return collider->object(); }
};

namespace Physics {

// The pull of the world, for whatever imitates falling.
inline constexpr Vec3 kGravity{0, -9.81f, 0};

inline constexpr LayerMask kDefaultLayers = ~Layers::Bit(Layers::kIgnoreRaycast);

// Rays hit triggers too, but no collider that they start in.
std::optional<RaycastHit> Raycast(const Ray& ray, float max_distance = kInfinity, LayerMask layers = kDefaultLayers);
// The nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float max_distance = kInfinity, LayerMask layers = kDefaultLayers);

// Of several, the one with the least z. Unset when there is none.
Ref<BoxCollider2D> OverlapPoint(Vec2 point, LayerMask layers = kDefaultLayers);

}  // namespace Physics
}  // namespace engine
