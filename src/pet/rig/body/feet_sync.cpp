/*
 * Hooks onto the first enabled solver, look-at before full-body, and sets the IK targets from the
 * animated paws just before that solver runs. The hooks last from OnEnable to OnDisable, and the
 * choice of solver is made only once in between.
 */
#include "pet/rig/body/feet_sync.h"

#include "core/scene/hierarchy.h"
#include "engine/ik/full_body_ik.h"
#include "engine/ik/look_at_ik.h"

namespace mochi {

REGISTER_COMPONENT(FeetSyncItem);
REGISTER_COMPONENT(FeetSync);

void FeetSyncItem::Describe(Description<FeetSyncItem>& d) {
  d.Field("use", &FeetSyncItem::use);
  d.Field("source", &FeetSyncItem::source).Required();
  d.Field("target", &FeetSyncItem::target);
  d.Field("ratio", &FeetSyncItem::ratio);
  d.Field("rot", &FeetSyncItem::rot);
  d.Shorthand("source");
}

void FeetSyncItem::Sync() {
  SceneObject& self = owner();
  if (!target) {
    self.set_position(source->position());
    self.set_rotation(source->rotation());
    return;
  }
  self.set_position(Lerp(source->position(), Normalized(target->position()), ratio));
  self.LookAt(source->position());
  self.Rotate(rot);
  // LookAt and Rotate gave the full turn, and this takes back part of it: with a ratio of 0 the
  // source's own rotation stays, with 1 the turned one.
  self.set_rotation(Lerp(source->rotation(), self.rotation(), ratio));
}

void FeetSync::SyncFeet() {
  for (const Link<FeetSyncItem>& item : items_) {
    if (item && item->use) item->Sync();
  }
}

void FeetSync::OnEnable() {
  items_.clear();
  for (const std::string_view name : kTargets) {
    const Ref<SceneObject> found = TransformExtensions::FindDeepChild(object(), name);
    if (found) items_.emplace_back(found->GetComponent<FeetSyncItem>());
  }
  const Ref<IkSolver> solvers[] = {GetComponent<LookAtIk>(), GetComponent<FullBodyIk>()};
  const auto* first = std::ranges::find_if(solvers, [](const Ref<IkSolver>& ik) { return ik && ik->enabled(); });
  if (first != std::end(solvers)) {
    hooked_ = *first;
    hooked_->on_pre_update.Subscribe(this, &FeetSync::SyncFeet);
    // Without this the paws would stay behind on the floor whenever the look-at solver alone is switched off.
    if (const Ref<FullBodyIk> body = GetComponent<FullBodyIk>(); body && body != *first) {
      body->on_pre_update.Subscribe(this, [this] {
        // While the first solver is enabled, its own hook does the syncing, and doing it here too
        // would repeat the work.
        if (!hooked_->enabled()) SyncFeet();
      });
    }
  }
  SyncFeet();
}

void FeetSync::OnDisable() {
  // Has to come before the reset of hooked_, which the body solver's callback reads.
  for (const Ref<IkSolver>& solver : owner().GetComponents<IkSolver>()) solver->on_pre_update.UnsubscribeAll(this);
  hooked_ = nullptr;
}

}  // namespace mochi
