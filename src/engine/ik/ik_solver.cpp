/*
 * Updates the solvers in the frame's Ik stage, look-at before full-body, so that the body and legs
 * are solved on a spine and head that have already turned.
 */
#include "engine/ik/ik_solver.h"

#include "engine/ik/full_body_ik.h"
#include "engine/ik/look_at_ik.h"
#include "engine/reflect/describe.h"
#include "engine/scene/frame.h"
#include "engine/scene/roster.h"

namespace engine {
namespace {

const FrameSystem kSolvers(Stage::Ik, [] {
  Roster<LookAtIk>::ForEach([](IkSolver& solver) { solver.Update(); });
  Roster<FullBodyIk>::ForEach([](IkSolver& solver) { solver.Update(); });
});

}  // namespace

void IkSolver::Describe(Description<IkSolver>& d) { d.Field("solver_weight", &IkSolver::solver_weight); }

void IkSolver::Update() {
  // Listeners add their offsets here, before `Solve`.
  on_pre_update.Fire();
  Solve();
  on_post_update.Fire();
}

}  // namespace engine
