/*
 * Searches, counts and clears the tree that hangs from the scene's root list, with both finds
 * sharing one depth-first walk of active objects and differing only in the test they pass to it.
 */
#include "engine/scene/scene.h"

#include "engine/scene/scene_state.h"

namespace engine::Scene {
namespace {

template <class Predicate>
Ref<SceneObject> FindActive(const SceneObject::Children& objects, const Predicate& matches) {
  for (const Ref<SceneObject>& object : objects) {
    ++SceneObject::work_done;
    // Nothing below an inactive object can be active, so its whole subtree is passed over.
    if (!object->active_in_scene()) continue;
    if (matches(*object)) return object;
    if (Ref<SceneObject> found = FindActive(object->children(), matches)) return found;
  }
  return nullptr;
}

// Matches from the last name upwards. For "panel/title" the object must be "title" and its parent
// is then tested against "panel". A leading slash pins the path to a root: "/title" fails on an
// object that has a parent.
bool PathEndsWith(const SceneObject& object, std::string_view path) {
  if (!path.ends_with(object.name())) return false;
  path.remove_suffix(object.name().size());
  if (path.empty()) return true;
  if (!path.ends_with('/')) return false;
  path.remove_suffix(1);
  const Ref<SceneObject> parent = object.parent();
  return parent ? !path.empty() && PathEndsWith(*parent, path) : path.empty();
}

size_t Count(const SceneObject::Children& objects) {
  size_t count = objects.size();
  for (const Ref<SceneObject>& object : objects) count += Count(object->children());
  return count;
}

}  // namespace

const SceneObject::Children& roots() { return detail::scene().roots; }

Ref<SceneObject> Find(std::string_view path) {
  return FindActive(roots(), [&](const SceneObject& object) { return PathEndsWith(object, path); });
}

Ref<SceneObject> FindWithTag(std::string_view tag) {
  return FindActive(roots(), [&](const SceneObject& object) { return object.tag() == tag; });
}

size_t CountObjects() { return Count(roots()); }

void Clear() {
  while (!roots().empty()) roots().back()->DestroyNow();
}

}  // namespace engine::Scene
