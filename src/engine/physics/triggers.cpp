/*
 * Gathers the enabled colliders in the Triggers stage, then tests them pair by pair and tells the
 * listeners on both objects. The solids are taken before any listener runs, so a move made by a
 * listener does not change the tests of that pass. RigidBody supplies the identity that tells
 * moving colliders apart, and measures its velocity from the positions it sees.
 */
#include "engine/physics/triggers.h"

#include "engine/reflect/describe.h"
#include "engine/scene/frame.h"
#include "engine/scene/roster.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

struct Participant {
  Ref<Collider> collider;
  Ref<RigidBody> body;
  Solid solid;
};

bool AreReported(const Participant& a, const Participant& b) {
  // Two colliders without a body compare equal here, so they are left out just like two of the
  // same body. The costly overlap test comes last.
  return a.body != b.body && (a.collider->is_trigger || b.collider->is_trigger) && Overlap(a.solid, b.solid);
}

// A listener may switch off or destroy either collider, or change the object's components.
void Notify(const Collider& collider, Collider& other) {
  const auto both_live = [&] { return collider.is_active_and_enabled() && other.is_active_and_enabled(); };
  // Components are indexed and the size is read anew each round, because a listener may change the
  // list and invalidate iterators.
  for (size_t i = 0; both_live() && i < collider.owner().components().size(); ++i) {
    if (const auto listener = collider.owner().components()[i].As<TriggerListener>()) {
      Guarded([&] { listener->OnTriggerStay(other); });
    }
  }
}

void ReportOverlaps() {
  bool any_body = false;
  // Without a body no pair can be reported, so no solids need building.
  Roster<RigidBody>::ForEach([&](RigidBody&) { any_body = true; });
  if (!any_body) return;

  auto& all = Immortal<std::vector<Participant>>();
  Roster<Collider>::ForEach([&](Collider& collider) {
    all.push_back({&collider, collider.GetComponentInParent<RigidBody>(), collider.solid()});
  });
  for (auto a = all.begin(); a != all.end(); ++a) {
    // Starting past `a` visits each pair once and never pairs a collider with itself.
    for (auto b = std::next(a); b != all.end(); ++b) {
      if (!AreReported(*a, *b)) continue;
      Notify(*a->collider, *b->collider);
      Notify(*b->collider, *a->collider);
    }
  }
  all.clear();
}

const FrameSystem kTriggers(Stage::Triggers, ReportOverlaps);

}  // namespace

REGISTER_COMPONENT(RigidBody);

void RigidBody::Describe(Description<RigidBody>& d) {
  d.Field("is_kinematic", &RigidBody::is_kinematic);
  d.Field("use_gravity", &RigidBody::use_gravity);
}

void RigidBody::OnEnable() {
  Roster<RigidBody>::Add(this);
  // Forgets the old position, so a move made while disabled does not read as speed.
  last_position_.reset();
  velocity = kZero;
}

void RigidBody::OnFixedStep() {
  const Vec3 position = owner().position();
  // The first step after enabling has nothing to compare with and gives zero.
  velocity = last_position_ ? (position - *last_position_) / Time::kFixedStep : kZero;
  last_position_ = position;
}
void RigidBody::OnDisable() { Roster<RigidBody>::Remove(this); }

}  // namespace engine
