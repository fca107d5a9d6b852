/*
 * Remembers whether a decor's trigger touches decor that it has to keep clear of. OnTriggerStay
 * filters the contacts and asks MayNotOverlap about the rest. A hit counts until the second
 * OnFixedStep after it.
 */
#include "home/decor/stuff_collision_helper.h"

#include "app/engine.h"
#include "config/decor.h"
#include "config/store/extensible_configs.h"
#include "core/containers/collections.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "home/decor/placement_layer.h"

namespace mochi {

bool StuffCollisionHelper::AreLayersCollided(EnumDecorPlacementLayer l1, EnumDecorPlacementLayer l2) {
  if (l1 == l2) return true;
  const auto settings = Engine::conf().Get<ConfDecorPlacementSettings>("@game/decor_placement");
  // Both layers have to be in one group: with groups {1, 2} and {2, 3}, layers 1 and 3 may
  // overlap.
  return std::ranges::any_of(settings->collided_layers_collection, [&](const ConfCollidedLayers& group) {
    return Contains(group.collided_layers, l1) && Contains(group.collided_layers, l2);
  });
}

void StuffCollisionHelper::OnTriggerStay(Collider& other) {
  static const LayerMask decor = Layers::Mask({kDecorLayer, kDecorNoRaycastLayer});
  const bool is_decor = other.is_trigger && (decor & Layers::Bit(other.owner().layer()));
  if (is_decor && MayNotOverlap(other.owner())) collided_this_step_ = true;
}

bool StuffCollisionHelper::MayNotOverlap(const SceneObject& other) const {
  const Ref<PlacementLayer> surface = PlacementLayer::GetClosestTo(object(), layer_placement);
  // Whatever stands on the surface this decor would use is in its way, whichever layer it has.
  if (surface && other.IsWithin(surface->owner())) return true;
  const auto detector = other.GetComponentInChildren<StuffCollisionHelper>();
  return detector && AreLayersCollided(detector->layer_placement, layer_placement);
}

}  // namespace mochi
