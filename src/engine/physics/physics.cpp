/*
 * Answers queries by walking the whole roster, so the cost grows with the number of enabled
 * colliders. Both ray queries go through ForEachHit, which filters by layer and distance and hands
 * over each hit in roster order. Raycast keeps the nearest and RaycastAll sorts them all, while
 * OverlapPoint walks the 2D roster by itself.
 */
#include "engine/physics/physics.h"

#include "engine/scene/roster.h"

namespace engine::Physics {
namespace {

bool IsOn(const Component& collider, LayerMask layers) { return layers & Layers::Bit(collider.owner().layer()); }

template <class Visit>
void ForEachHit(const Ray& ray, float max_distance, LayerMask layers, Visit visit) {
  Roster<Collider>::ForEach([&](Collider& collider) {
    // The layer test is cheap and spares building the solid.
    if (!IsOn(collider, layers)) return;
    const std::optional<SurfaceHit> hit = Intersect(ray, collider.solid());
    // A hit at exactly `max_distance` counts.
    if (!hit || hit->distance > max_distance) return;
    visit(RaycastHit{&collider, ray.PointAt(hit->distance), hit->normal, hit->distance});
  });
}

}  // namespace

std::optional<RaycastHit> Raycast(const Ray& ray, float max_distance, LayerMask layers) {
  std::optional<RaycastHit> nearest;
  ForEachHit(ray, max_distance, layers, [&](RaycastHit hit) {
    // On a tie the first visited stays, which matches the front of RaycastAll's stable sort.
    if (!nearest || hit.distance < nearest->distance) nearest = std::move(hit);
  });
  return nearest;
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float max_distance, LayerMask layers) {
  std::vector<RaycastHit> hits;
  ForEachHit(ray, max_distance, layers, [&](RaycastHit hit) { hits.push_back(std::move(hit)); });
  std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
  return hits;
}

Ref<BoxCollider2D> OverlapPoint(Vec2 point, LayerMask layers) {
  Ref<BoxCollider2D> front;
  Roster<BoxCollider2D>::ForEach([&](BoxCollider2D& collider) {
    if (!IsOn(collider, layers) || !collider.Contains(point)) return;
    // Depth is that of the object's position, and equal depths keep the first visited.
    if (!front || collider.owner().position().z < front->owner().position().z) front = &collider;
  });
  return front;
}

}  // namespace engine::Physics
