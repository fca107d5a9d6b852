// Components of one object or of a whole tree, inactive objects included, and casts that say when they fail.
#pragma once

#include "core/prelude.h"

namespace mochi {

// Each object before its children.
template <class T>
std::vector<Ref<T>> GetComponentsR(const Ref<SceneObject>& object) {
  return object->GetComponentsInChildren<T>(Inactive::Include);
}

template <class T>
void ForeachComponentR(const Ref<SceneObject>& object, const auto& visit) {
  for (const Ref<T>& component : GetComponentsR<T>(object)) visit(component);
}

// Each object after its children, and only if its own active flag is set.
template <class T>
Ref<T> GetComponentR(const Ref<SceneObject>& object) {
  for (const Ref<SceneObject>& child : object->children()) {
    if (Ref<T> found = GetComponentR<T>(child)) return found;
  }
  return object->active_self() ? object->GetComponent<T>() : nullptr;
}

template <class T>
Ref<T> AddComponentOnce(const Ref<SceneObject>& object) {
  return object->GetOrAddComponent<T>();
}

template <class T>
void RemoveAllComponents(const Ref<SceneObject>& object) {
  for (const Ref<T>& component : object->GetComponents<T>()) component->DestroyComponent();
}

template <class T>
Ref<T> EnsureComponent(const Ref<SceneObject>& object) {
  Ref<T> component = object->GetComponent<T>();
  if (!component) Error::Throw(Format("No component {0} in {1}", TypeName(typeid(T)), object->path()));
  return component;
}

template <class T>
Ref<T> As(const Ref<Object>& value) {
  Ref<T> cast = value.As<T>();
  Error::Verify(cast.is_set());
  return cast;
}

// The value must be a scene object that has a T.
template <class T>
Ref<T> AsComponent(const Ref<Object>& value) {
  return EnsureComponent<T>(As<SceneObject>(value));
}

// When the tree has particle systems, these activate the object itself and then switch the systems' objects.
void ActivateParticles(const Ref<SceneObject>& object);
void DeactivateParticles(const Ref<SceneObject>& object);
// Moves an object without its particles leaving a streak.
void Transform(const Ref<SceneObject>& object, const std::function<void(SceneObject&)>& apply);

void EnableColliders(const Ref<SceneObject>& object, bool value);

}  // namespace mochi
