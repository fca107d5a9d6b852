/*
 * Runs one frame by giving registered systems, component hooks and routines their turns in a fixed
 * order, and leaves queued destruction to the end. Pending starts run before each component step,
 * each resumption of routines and each stage but Input, Callbacks and Finish, so a component that
 * asks to start in mid-frame is started before the next of these. The queues and step lists live
 * in the shared scene state, while FrameSystem objects fill the table that the stages read.
 */
#include "engine/scene/frame.h"

#include "engine/base/engine_log.h"
#include "engine/base/exception.h"
#include "engine/base/scope_exit.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_state.h"
#include "engine/scene/time.h"

namespace engine {

// The part of a frame that reaches into components.
class detail::LifeCycle {
 public:
  // An OnStart may queue more components, so whole batches are taken until none is left. Serials
  // 7, 3 and 5 start as 3, 5, 7; if 3 then queues a 4, that one waits for the next batch.
  static void RunPendingStarts() {
    while (!scene().pending_starts.empty()) {
      SceneObject::Components batch = std::exchange(scene().pending_starts, {});
      std::ranges::sort(batch, {}, [](const Ref<Component>& component) { return component.get()->serial_; });
      for (const Ref<Component>& component : batch) Start(component);
    }
  }

  template <void (Component::*Hook)()>
  static void Step(StepKind kind) {
    RunPendingStarts();
    // Only starts add to the list and only the frame's end takes from it, so no step can disturb this loop.
    for (const Ref<Component>& entry : scene().stepping[kind]) {
      Component& component = *entry.get();
      // An earlier hook in this pass may have stopped the component, so the flag is read at its
      // turn.
      if (component.running_) Guarded([&] { (component.*Hook)(); });
    }
  }

  static void DestroyDoomed() {
    SceneState& state = scene();
    std::erase_if(state.delayed, [](const SceneState::Delayed& delayed) {
      // Destroy only queues the object, so one whose deadline has come is taken by the loop below
      // in this same frame.
      if (delayed.object && delayed.deadline <= Time::precise_time()) delayed.object->Destroy();
      return !delayed.object;
    });
    // A destroy hook may doom more.
    while (!state.doomed_components.empty() || !state.doomed_objects.empty()) {
      // Each list is swapped for an empty one before the walk, because hooks may push to it
      // meanwhile.
      for (const auto& component : std::exchange(state.doomed_components, {})) component->DestroyComponentNow();
      for (const auto& object : std::exchange(state.doomed_objects, {})) object->DestroyNow();
    }
    if (!std::exchange(state.has_dead_steppers, false)) return;
    for (SceneObject::Components& list : state.stepping) std::erase(list, nullptr);
  }

 private:
  static void Start(const Ref<Component>& component) {
    if (!component->running_ || component->is_doomed()) {
      component->start_requested_ = false;  // It asks again if it is ever enabled again.
      return;
    }
    for (int kind = 0; kind < kStepKinds; ++kind) {
      // One bit stands for each step kind: a value of 5 puts the component into lists 0 and 2.
      if (component->steps_ & 1 << kind) scene().stepping[kind].push_back(component);
    }
    Guarded([&] { component->OnStart(); });
  }
};

namespace {

using detail::LifeCycle;

struct Systems {
  // Sized from the last enumerator, so Finish has to stay last in Stage.
  std::array<std::vector<void (*)()>, static_cast<size_t>(Stage::Finish) + 1> by_stage;
};

void RunSystems(Stage stage) {
  for (void (*run)() : Immortal<Systems>().by_stage[static_cast<size_t>(stage)]) Guarded(run);
}

void RunStage(Stage stage) {
  LifeCycle::RunPendingStarts();
  RunSystems(stage);
}

void ResumeRoutines(ResumePoint point) {
  LifeCycle::RunPendingStarts();
  Task::ResumeAll(point);
}

template <class Hook>
void NotifyAll(const Hook& hook) {
  for (const Ref<Component>& component : Scene::FindComponents<Component>()) {
    if (component) Guarded([&] { hook(*component); });
  }
}

}  // namespace

FrameSystem::FrameSystem(Stage stage, void (*run)()) {
  // Systems of one stage run in the order they registered. Between source files the language
  // leaves that order open for objects at namespace scope.
  Immortal<Systems>().by_stage[static_cast<size_t>(stage)].push_back(run);
}

void Frame::Run(float elapsed) {
  static bool in_frame = false;
  // A nested call throws before it has a ScopeExit of its own, so the outer frame's flag stays
  // set.
  if (std::exchange(in_frame, true)) throw Exception("A frame cannot run inside another");
  const ScopeExit leave([] { in_frame = false; });

  const int fixed_steps = Time::BeginFrame(elapsed);
  RunSystems(Stage::Input);
  RunSystems(Stage::Callbacks);
  // With 2 fixed steps, hooks, triggers and routines run in turn twice before the single frame
  // step; with 0 they are skipped.
  for (int i = 0; i < fixed_steps; ++i) {
    LifeCycle::Step<&Component::OnFixedStep>(detail::kFixedStep);
    RunStage(Stage::Triggers);
    ResumeRoutines(ResumePoint::FixedStep);
  }
  RunStage(Stage::Pointer);
  LifeCycle::Step<&Component::OnStep>(detail::kFrameStep);
  ResumeRoutines(ResumePoint::Frame);
  for (const Stage stage : {Stage::Animation, Stage::Tweens, Stage::Particles}) RunStage(stage);
  LifeCycle::Step<&Component::OnLateStep>(detail::kLateStep);
  for (const Stage stage : {Stage::Ik, Stage::Layout, Stage::Draw}) RunStage(stage);
  LifeCycle::Step<&Component::OnEndOfFrame>(detail::kEndOfFrameStep);
  ResumeRoutines(ResumePoint::EndOfFrame);
  LifeCycle::DestroyDoomed();
  RunSystems(Stage::Finish);
}

void Frame::NotifyPause(bool paused) {
  NotifyAll([=](Component& component) { component.OnAppPause(paused); });
}

void Frame::NotifyQuit() {
  NotifyAll([](Component& component) { component.OnAppQuit(); });
}

}  // namespace engine
