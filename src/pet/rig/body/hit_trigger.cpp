/*
 * On the release of a tap, casts a ray from the camera through the pointer and passes the first
 * body part in the list of hits to the hit reaction. A judge, if one is set, can refuse that hit.
 */
#include "pet/rig/body/hit_trigger.h"

#include "core/scene/hierarchy.h"
#include "engine/ik/ik_offsets.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "ui/widgets/pointer_helpers.h"

namespace mochi {
namespace {

constexpr float kRayLength = 100;

// A leg that is tapped is lifted.
Vec3 DirectionOfBlow(std::string_view part, Vec3 along_ray) {
  const auto has = [&](std::string_view word) { return part.find(word) != part.npos; };
  // Tested first, because these names contain Knee and Toes as well. With a force of 1, a tap on a
  // back leg pushes 2 straight up, whatever the ray's direction.
  if (has("backKnee") || has("backToes")) return kUp * 2.0f;
  return has("Knee") || has("Toes") ? along_ray + kUp : along_ray;
}

}  // namespace

REGISTER_COMPONENT(HitTrigger);

void HitTrigger::Describe(Description<HitTrigger>& d) {
  d.Field("hitReaction", &HitTrigger::hit_reaction_).Required();
  d.Field("hitForce", &HitTrigger::hit_force_);
}

void HitTrigger::OnFixedStep() {
  if (!Input::WentUp() || !InputUtils::IsInputInScreen(Input::pointer_position())) return;
  const Ref<Camera> camera = Camera::main();
  if (!camera) return;
  const Ray ray = camera->ScreenPointToRay(Input::pointer_position());
  for (const RaycastHit& hit : Physics::RaycastAll(ray, kRayLength)) {
    if (IsBodyPart(hit)) return Strike(hit, ray.direction);
  }
}

bool HitTrigger::IsBodyPart(const RaycastHit& hit) const {
  const Ref<SceneObject> part = hit.object();
  // The search starts at the parent, so colliders beside this object count too. The two names are
  // passed over, and the loop goes on to the ray's other hits.
  return TransformExtensions::IsChildOrSubchildOf(part, owner().parent()) && part->name() != "hitbox" &&
         part->name() != "pHead";
}

void HitTrigger::Strike(const RaycastHit& hit, Vec3 direction) {
  const Ref<SceneObject> part = hit.object();
  if (OnPreHit && !OnPreHit->OnHit(*part)) return;
  hit_reaction_->Hit(*hit.collider, DirectionOfBlow(part->name(), direction) * hit_force_, hit.point);
  colliderName = part->name();
}

}  // namespace mochi
