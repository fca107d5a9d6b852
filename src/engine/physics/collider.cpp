/*
 * Turns the colliders' local settings into world-space solids and keeps enabled colliders in the
 * rosters that queries walk. solid() works from the owner's current transform at each call, so no
 * cached shape has to be refreshed after a move. Scales are made positive, so mirrored objects
 * keep valid sizes. BoxCollider2D has a roster of its own and yields no Solid, so a walk over
 * Roster<Collider> does not meet it.
 */
#include "engine/physics/collider.h"

#include "engine/reflect/describe.h"
#include "engine/scene/roster.h"

namespace engine {

REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(SphereCollider);
REGISTER_COMPONENT(CapsuleCollider);
REGISTER_COMPONENT(BoxCollider2D);

void Collider::Describe(Description<Collider>& d) {
  d.Field("center", &Collider::center);
  d.Field("is_trigger", &Collider::is_trigger);
}

// A derived collider that overrides OnEnable or OnDisable must still call these, or the roster no
// longer matches its state.
void Collider::OnEnable() { Roster<Collider>::Add(this); }
void Collider::OnDisable() { Roster<Collider>::Remove(this); }

void BoxCollider::Describe(Description<BoxCollider>& d) {
  d.Extends<Collider>();
  d.Field("size", &BoxCollider::size);
  d.Shorthand("size");
}

Solid BoxCollider::solid() const {
  // The centre takes the full transform, while the size takes only scale here and leaves rotation
  // to the box. A size of 2 under a scale of -3 gives a half size of 3.
  return OrientedBox{owner().TransformPoint(center), owner().rotation(), glm::abs(size * owner().world_scale()) / 2.0f};
}

void SphereCollider::Describe(Description<SphereCollider>& d) {
  d.Extends<Collider>();
  d.Field("radius", &SphereCollider::radius);
  d.Shorthand("radius");
}

Solid SphereCollider::solid() const {
  const Vec3 scale = glm::abs(owner().world_scale());
  const Vec3 middle = owner().TransformPoint(center);
  // A sphere cannot stretch, so the largest scale wins: radius 0.5 under (1, 2, 3) becomes 1.5.
  // Equal ends make the capsule a sphere.
  return Capsule{middle, middle, radius * std::max({scale.x, scale.y, scale.z})};
}

void CapsuleCollider::Describe(Description<CapsuleCollider>& d) {
  d.Extends<Collider>();
  d.Field("radius", &CapsuleCollider::radius);
  d.Field("height", &CapsuleCollider::height);
  d.Field("axis", &CapsuleCollider::axis);
}

Solid CapsuleCollider::solid() const {
  // The axis serves as a vector index below, so it must stay within 0 to 2.
  const int along = Clamp(static_cast<int>(axis), 0, 2);
  const Vec3 scale = glm::abs(owner().world_scale());
  // The remainders pick the two axes across the capsule: for 1 they are 2 and 0.
  const float world_radius = radius * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
  Vec3 reach = kZero;
  // The height includes both caps, so the segment reaches half the height less the radius: 2 / 2 -
  // 0.5 = 0.5. A height below the diameter leaves a sphere.
  reach[along] = std::max(height * scale[along] / 2 - world_radius, 0.0f);
  reach = owner().TransformDirection(reach);
  const Vec3 middle = owner().TransformPoint(center);
  return Capsule{middle - reach, middle + reach, world_radius};
}

void BoxCollider2D::Describe(Description<BoxCollider2D>& d) {
  d.Field("center", &BoxCollider2D::center);
  d.Field("size", &BoxCollider2D::size);
  d.Shorthand("size");
}

bool BoxCollider2D::Contains(Vec2 world_point) const {
  const Vec2 offset = world_point - Vec2(owner().TransformPoint({center, 0}));
  const Vec2 world_size = glm::abs(size * Vec2(owner().world_scale()));
  // The offset is turned back into the object's frame and compared with a rectangle about the
  // origin. The size is already scaled to the world, so the offset must keep its world length.
  return Rect::FromCenter({0, 0}, world_size).Contains(owner().InverseTransformDirection({offset, 0}));
}

void BoxCollider2D::OnEnable() { Roster<BoxCollider2D>::Add(this); }
void BoxCollider2D::OnDisable() { Roster<BoxCollider2D>::Remove(this); }

}  // namespace engine
