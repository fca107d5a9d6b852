// Finding, parenting and switching the objects of a tree. Every search sees inactive objects.
// A Find gives an unset Ref where the matching Get throws.
#pragma once

#include <span>
#include <string_view>

#include "core/prelude.h"

namespace mochi {

inline namespace SceneObjectExtensions {

// By name, or by a path of names.
inline Ref<SceneObject> FindChild(const Ref<SceneObject>& object, std::string_view name) { return object->Find(name); }
Ref<SceneObject> GetChild(const Ref<SceneObject>& object, std::string_view name);
// Unset when the child has no T.
template <class T>
Ref<T> GetChild(const Ref<SceneObject>& object, std::string_view name) {
  return GetChild(object, name)->GetComponent<T>();
}

// The first of that name, from the object itself on, each object before its children.
Ref<SceneObject> FindChildRecursive(const Ref<SceneObject>& object, std::string_view name);
Ref<SceneObject> GetChildRecursive(const Ref<SceneObject>& object, std::string_view name);
template <class T>
Ref<T> GetChildRecursive(const Ref<SceneObject>& object, std::string_view name) {
  return GetChildRecursive(object, name)->GetComponent<T>();
}

// The T of each direct child that has one.
template <class T>
std::vector<Ref<T>> GetChildren(const Ref<SceneObject>& object) {
  std::vector<Ref<T>> found;
  for (const Ref<SceneObject>& child : object->children()) {
    if (Ref<T> component = child->GetComponent<T>()) found.push_back(std::move(component));
  }
  return found;
}

// True for the object itself too.
inline bool Belongs(const Ref<SceneObject>& object, const Ref<SceneObject>& other) { return object->IsWithin(*other); }
inline std::string GetFullPath(const Ref<SceneObject>& object) { return object ? object->path() : ""; }

void SetChildActive(const Ref<SceneObject>& object, bool active, std::string_view child_name);
void SetChildrenActive(const Ref<SceneObject>& object, bool active, std::initializer_list<std::string_view> names);
void SetLayerRecursively(const Ref<SceneObject>& object, int layer);

inline void DestroySafe(const Ref<SceneObject>& object) {
  if (object) object->Destroy();
}

// The child keeps its world pose.
Ref<SceneObject> AddChild(const Ref<SceneObject>& object, const Ref<SceneObject>& child);

}  // namespace SceneObjectExtensions

inline namespace BehaviourExtensions {

inline void DestroySceneObjectSafe(const Ref<Component>& behaviour) {
  if (behaviour) behaviour->object()->Destroy();
}

inline Vec3 FindPos(const Ref<Component>& behaviour, std::string_view name) {
  return GetChild(behaviour->object(), name)->position();
}

}  // namespace BehaviourExtensions

namespace TransformExtensions {

// These name the parent too when the child is missing, and also throw when the child has no T.
Ref<SceneObject> GetChild(const Ref<SceneObject>& object, std::string_view name);
template <class T>
Ref<T> GetChild(const Ref<SceneObject>& object, std::string_view name) {
  Ref<T> component = SceneObjectExtensions::GetChild<T>(object, name);
  if (!component) Error::Throw(Format("Child {0} has no component {1}", name, TypeName(typeid(T))));
  return component;
}

Ref<SceneObject> FindPath(Ref<SceneObject> current, std::span<const std::string> names);
inline bool IsChildOrSubchildOf(const Ref<SceneObject>& object, const Ref<SceneObject>& other) {
  return object != other && Belongs(object, other);
}

// These try all the children of an object before they go below any of them.
Ref<SceneObject> FindDeepChild(const Ref<SceneObject>& parent, std::string_view name);
void FindDeepChilds(const Ref<SceneObject>& parent, std::string_view name, std::vector<Ref<SceneObject>>& found);
// The object itself when it has the name.
Ref<SceneObject> FindRecursive(const Ref<SceneObject>& current, std::string_view name);

// The child keeps its local pose.
Ref<SceneObject> AddChild(const Ref<SceneObject>& object, const Ref<SceneObject>& child);

// These two do nothing without an object. Destroyed children leave the child list at once.
void DisableChildren(const Ref<SceneObject>& object);
void DestroyChildren(const Ref<SceneObject>& object);
void DestroyImmediateAllChildren(const Ref<SceneObject>& object);

}  // namespace TransformExtensions
}  // namespace mochi
