// The one scene, as a whole.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine::Scene {

const SceneObject::Children& roots();

// The first active object whose path is, or ends with, `path`: "title" or "panel/title".
Ref<SceneObject> Find(std::string_view path);
Ref<SceneObject> FindWithTag(std::string_view tag);

// These see active objects only, and walk the whole scene.
template <class T>
std::vector<Ref<T>> FindComponents() {
  std::vector<Ref<T>> found;
  for (const Ref<SceneObject>& root : roots()) {
    if (!root->active_self() || root->is_doomed()) continue;
    for (Ref<T>& component : root->GetComponentsInChildren<T>()) found.push_back(std::move(component));
  }
  return found;
}
template <class T>
Ref<T> FindComponent() {
  const std::vector<Ref<T>> found = FindComponents<T>();
  return found.empty() ? nullptr : found.front();
}

// Active or not.
size_t CountObjects();

// Destroys everything at once, the newest root first.
void Clear();

}  // namespace engine::Scene
