// The lists that the scene's own files share. Nothing outside engine/scene includes this.
#pragma once

#include <array>
#include <vector>

#include "engine/base/immortal.h"
#include "engine/scene/component.h"

namespace engine::detail {

struct SceneState {
  struct Delayed {
    Link<SceneObject> object;
    double deadline;
  };

  SceneObject::Children roots;

  SceneObject::Components pending_starts;
  std::array<SceneObject::Components, kStepKinds> stepping;  // In the order they started.
  bool has_dead_steppers = false;

  SceneObject::Children doomed_objects;
  SceneObject::Components doomed_components;
  std::vector<Delayed> delayed;

  // Used as a stack by activations, which nest and should not allocate.
  SceneObject::Components activations;

  SceneObject::ShapeWatcher shape_watcher = nullptr;
};

inline SceneState& scene() { return Immortal<SceneState>(); }

// Every change that `SceneObject::WatchShape` tells of comes through here. Null is the scene's root.
inline void ShapeChanged(SceneObject* where) {
  if (where && scene().shape_watcher) scene().shape_watcher(*where);
}

}  // namespace engine::detail
