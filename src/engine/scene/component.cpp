/*
 * Takes a component from attachment to destruction. Changes to its state set a flag and then call
 * `Sync`, which compares the flags with what has already run and calls the hooks that are due.
 * `OnStart` and deferred destruction are only queued on the scene here. Routines run as tasks that
 * the component keeps until they end or it goes inactive.
 */
#include "engine/scene/component.h"

#include <fmt/format.h>

#include <mutex>
#include <unordered_map>

#include "engine/base/engine_log.h"
#include "engine/base/exception.h"
#include "engine/scene/scene_state.h"

namespace engine {

using detail::scene;

void Component::ThrowDetached() const {
  throw Exception(fmt::format("{} has no scene object: it is {}", TypeName(typeid(*this)),
                              is_destroyed() ? "destroyed" : "not added yet"));
}

uint32_t Component::LearnKind() const {
  static std::mutex mutex;
  static auto& numbers = Immortal<std::unordered_map<const std::type_info*, uint32_t>>();
  const std::lock_guard lock(mutex);
  return kind_ = numbers.try_emplace(&typeid(*this), static_cast<uint32_t>(numbers.size() + 1)).first->second;
}

void Component::AttachTo(SceneObject& object, uint8_t steps) {
  static uint64_t next_serial = 0;
  object_ = &object;
  steps_ = steps;
  serial_ = next_serial++;
  Sync();
}

void Component::set_enabled(bool enabled) {
  if (std::exchange(enabled_, enabled) != enabled) detail::ShapeChanged(object_);
  Sync();
}

// Calls whichever hooks bring the component in line with its flags. Each hook may change those flags again.
void Component::Sync() {
  const Ref self = this;
  const auto is_active = [this] { return object_ && object_->active_in_scene() && !dying_; };
  // The flag is set before the hook, so a `Sync` from inside `OnCreate` does not run it twice.
  if (is_active() && !std::exchange(created_, true)) Guarded([this] { OnCreate(); });
  if (!is_active()) StopAllRoutines();

  const bool should_run = is_active() && enabled_;
  // Also set before its hook: if `OnEnable` disables the component, the inner `Sync` sees it
  // running and calls `OnDisable`.
  if (std::exchange(running_, should_run) == should_run) return;
  detail::ShapeChanged(object_);
  if (should_run && !std::exchange(start_requested_, true)) scene().pending_starts.push_back(self);
  Guarded([&] { should_run ? OnEnable() : OnDisable(); });
}

void Component::DestroyComponent() {
  if (!object_ || std::exchange(doomed_, true)) return;
  detail::ShapeChanged(object_);  // Searches by type pass it over from now on.
  scene().doomed_components.emplace_back(this);
}

void Component::DestroyComponentNow() {
  if (!object_ || dying_) return;
  const Ref self = this;
  detail::ShapeChanged(object_);
  RunDestroyHook();
  // The hooks may have detached it already. `self` keeps it alive once the object lets go.
  if (object_) std::erase(object_->components_, self);
  Detach();
}

void Component::RunDestroyHook() {
  if (std::exchange(dying_, true)) return;
  // With `dying_` set this counts as inactive, so routines stop and `OnDisable` comes before
  // `OnDestroy`.
  Sync();
  if (created_) Guarded([this] { OnDestroy(); });
}

void Component::Detach() {
  MarkDestroyed();
  object_ = nullptr;
  running_ = false;
  if (steps_ != 0 && start_requested_) scene().has_dead_steppers = true;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner().active_in_scene() || dying_) {
    EngineLog::Error(
        fmt::format("{} cannot start a routine: \"{}\" is inactive", TypeName(typeid(*this)), owner().path()));
    return {};
  }
  if (!routine) return {};

  std::erase_if(tasks_, [](const Ref<Task>& task) { return task->is_over(); });
  const Ref<Task> task = New<Task>(std::move(routine));
  // Listed before it starts, so that `StopAllRoutines` finds it even when called from its first
  // stretch.
  tasks_.push_back(task);
  task->Start();
  return RoutineHandle(task);
}

void Component::StopAllRoutines() {
  // Empties the list first, because unwinding runs scope guards that may change it.
  for (const Ref<Task>& task : std::exchange(tasks_, {})) task->Stop();
}

}  // namespace engine
