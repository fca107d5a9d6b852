/*
 * Finds, switches, moves and destroys objects in the scene tree. The Find functions return null
 * for a missing name, while the Get functions throw, and the functions that switch children by
 * name build on the throwing ones. The recursive searches differ in their order and in whether the
 * starting object itself can match, so they are not interchangeable when a name occurs twice.
 */
#include "core/scene/hierarchy.h"

namespace mochi {
namespace {

// Turns a failed search into an exception that carries the name, for both lookups below.
Ref<SceneObject> Found(Ref<SceneObject> child, std::string_view name) {
  Error::Verify(child != nullptr, "Child not found {0}", name);
  return child;
}

}  // namespace

Ref<SceneObject> SceneObjectExtensions::GetChild(const Ref<SceneObject>& object, std::string_view name) {
  return Found(object->Find(name), name);
}

Ref<SceneObject> SceneObjectExtensions::FindChildRecursive(const Ref<SceneObject>& object, std::string_view name) {
  // The starting object counts as a match. Each branch is searched to its bottom before the next
  // one, so a deep match in the first child wins over a later direct child.
  if (object->name() == name) return object;
  for (const Ref<SceneObject>& child : object->children()) {
    if (Ref<SceneObject> found = FindChildRecursive(child, name)) return found;
  }
  return nullptr;
}

Ref<SceneObject> SceneObjectExtensions::GetChildRecursive(const Ref<SceneObject>& object, std::string_view name) {
  return Found(FindChildRecursive(object, name), name);
}

void SceneObjectExtensions::SetChildActive(const Ref<SceneObject>& object, bool active, std::string_view child_name) {
  // Searches the whole tree, so the object's own name switches the object itself.
  GetChildRecursive(object, child_name)->SetActive(active);
}

void SceneObjectExtensions::SetChildrenActive(const Ref<SceneObject>& object, bool active,
                                              std::initializer_list<std::string_view> names) {
  // A missing name throws midway: the names before it are already switched, those after it are
  // not.
  for (const std::string_view name : names) SetChildActive(object, active, name);
}

void SceneObjectExtensions::SetLayerRecursively(const Ref<SceneObject>& object, int layer) {
  object->set_layer(layer);
  for (const Ref<SceneObject>& child : object->children()) SetLayerRecursively(child, layer);
}

Ref<SceneObject> SceneObjectExtensions::AddChild(const Ref<SceneObject>& object, const Ref<SceneObject>& child) {
  // Keeps the child's placement in the world; the AddChild of TransformExtensions keeps its local
  // one instead.
  child->SetParent(object, Keep::World);
  return child;
}

Ref<SceneObject> TransformExtensions::GetChild(const Ref<SceneObject>& object, std::string_view name) {
  Ref<SceneObject> child = object->Find(name);
  if (!child) Error::Throw(Format("Unable find child {0} on {1}", name, object->path()));
  return child;
}

Ref<SceneObject> TransformExtensions::FindPath(Ref<SceneObject> current, std::span<const std::string> names) {
  // Goes down one name at a time and stops with null at the first that is missing. An empty list
  // gives the starting object back.
  for (size_t i = 0; current && i < names.size(); ++i) current = current->Find(names[i]);
  return current;
}

Ref<SceneObject> TransformExtensions::FindDeepChild(const Ref<SceneObject>& parent, std::string_view name) {
  // Asks the parent's own Find before going into any child, so a near match wins over one deeper
  // in an earlier branch. The parent itself is not compared.
  Ref<SceneObject> found = parent->Find(name);
  for (int i = 0; !found && i < parent->child_count(); ++i) found = FindDeepChild(parent->child(i), name);
  return found;
}

void TransformExtensions::FindDeepChilds(const Ref<SceneObject>& parent, std::string_view name,
                                         std::vector<Ref<SceneObject>>& found) {
  // Find gives one match per parent, so of two siblings with the same name only one is added. The
  // results are appended to what the caller's vector already holds.
  if (Ref<SceneObject> child = parent->Find(name)) found.push_back(std::move(child));
  for (const Ref<SceneObject>& child : parent->children()) FindDeepChilds(child, name, found);
}

Ref<SceneObject> TransformExtensions::FindRecursive(const Ref<SceneObject>& current, std::string_view name) {
  // Adds the starting object to the search of FindDeepChild and otherwise keeps its order.
  return current->name() == name ? current : FindDeepChild(current, name);
}

Ref<SceneObject> TransformExtensions::AddChild(const Ref<SceneObject>& object, const Ref<SceneObject>& child) {
  child->SetParent(object, Keep::Local);
  return child;
}

void TransformExtensions::DisableChildren(const Ref<SceneObject>& object) {
  // Switches only the direct children, and does nothing for a null object.
  for (int i = 0; object && i < object->child_count(); ++i) object->child(i)->SetActive(false);
}

void TransformExtensions::DestroyChildren(const Ref<SceneObject>& object) {
  while (object && object->child_count() > 0) {
    const Ref<SceneObject> child = object->children().back();
    child->Destroy();
    // Detaching shortens the list, so the loop ends whether or not Destroy takes the child out at
    // once. The local reference holds the child between the two calls.
    child->SetParent(nullptr, Keep::Local);
  }
}

void TransformExtensions::DestroyImmediateAllChildren(const Ref<SceneObject>& object) {
  // Taken by value before the first child goes, since destroying children changes the object's own
  // list. Unlike the two functions above, this one needs an object that is not null.
  const SceneObject::Children children = object->children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->DestroyNow();
}

}  // namespace mochi
