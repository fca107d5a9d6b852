/*
 * Describes the fields of the basic scene and geometry types, and turns paths written in values
 * into objects of a scene tree. ReadInTree resolves a path with ResolvePath and then picks the
 * object itself or one of its components, whichever the cast accepts. RemapHandle serves copied
 * trees, where it finds the counterpart of a target.
 */
#include "engine/reflect/describe.h"

#include <fmt/format.h>

#include "engine/scene/layers.h"

namespace engine {
namespace {

// Compares from the last name upwards: for "arm/hand" the object must be called "hand" and its
// parent "arm". Without a slash, npos + 1 is 0 and the whole path is one name. Names left over
// above the root mean no match.
bool PathEndsWith(const SceneObject& object, std::string_view path) {
  const size_t slash = path.rfind('/');
  if (object.name() != path.substr(slash + 1)) return false;
  return slash == path.npos || (object.parent() && PathEndsWith(*object.parent(), path.substr(0, slash)));
}

// The shallowest descendant whose path ends with `path`.
Ref<SceneObject> FindNearestBelow(const SceneObject& scope, const Value& path) {
  // Goes down level by level and finishes a level before returning, so two matches at the same
  // depth fail while a deeper one is simply hidden. The scope itself is not a candidate.
  for (SceneObject::Children level = scope.children(); !level.empty();) {
    SceneObject::Children next;
    Ref<SceneObject> found;
    for (const Ref<SceneObject>& object : level) {
      next.insert(next.end(), object->children().begin(), object->children().end());
      if (!PathEndsWith(*object, path.AsText())) continue;
      if (found) path.Fail(fmt::format("'{}' could be {} or {}", path.AsText(), found->path(), object->path()));
      found = object;
    }
    if (found) return found;
    level = std::move(next);
  }
  return nullptr;
}

void CollectNames(const SceneObject& object, std::vector<std::string>& names) {
  for (const Ref<SceneObject>& child : object.children()) {
    names.push_back(child->name());
    CollectNames(*child, names);
  }
}

}  // namespace

void DescribeType(Description<SceneObject>& d) {
  d.Property("name", &SceneObject::name, &SceneObject::set_name);
  d.Property("tag", &SceneObject::tag, &SceneObject::set_tag);
  d.Setter("layer", [](SceneObject& object, const std::string& name) { object.set_layer(Layers::Index(name)); });
  d.Property("active", &SceneObject::active_self, &SceneObject::SetActive);
  d.Property("position", &SceneObject::local_position, &SceneObject::set_local_position);
  d.Property("rotation", &SceneObject::local_rotation, &SceneObject::set_local_rotation);
  d.Property("scale", &SceneObject::local_scale, &SceneObject::set_local_scale);
}

void DescribeType(Description<Component>& d) { d.Property("enabled", &Component::enabled, &Component::set_enabled); }

void DescribeType(Description<Rect>& d) {
  d.Field("min", &Rect::min);
  d.Field("max", &Rect::max);
}

void DescribeType(Description<Bounds>& d) {
  d.Field("center", &Bounds::center);
  // Bounds keeps half sizes: a size of (4, 2, 6) is stored as extents (2, 1, 3).
  d.Property("size", &Bounds::size, [](Bounds& bounds, Vec3 size) { bounds.extents = size / 2.0f; });
}

Ref<SceneObject> ResolvePath(const Value& path, const ReadContext& context) {
  const std::string& text = path.AsText();
  if (!context.owner) path.Fail(fmt::format("'{}' is a path inside a tree, and there is no tree here", text));

  const Ref<SceneObject> root = context.owner->root();
  Ref<SceneObject> found;
  if (text.starts_with('/')) {
    found = root->Find(text.substr(1));
  } else if (text.starts_with('.')) {
    found = context.owner->Find(text);
  } else {
    // Searches below the owner first, then below each ancestor in turn, so a match near the owner
    // wins over one elsewhere in the tree. Siblings, and the owner itself, are first found from
    // the parent's scope.
    for (Ref<SceneObject> scope = context.owner; scope && !found; scope = scope->parent()) {
      found = FindNearestBelow(*scope, path);
    }
  }
  if (found) return found;

  std::vector<std::string> names;
  CollectNames(*root, names);
  path.Fail(UnknownName("object", text, std::move(names)));
}

namespace detail {

void* ReadInTree(const Value& path, const ReadContext& context, const std::type_info& type, HandleCast cast) {
  if (path.is_null()) return nullptr;
  const Ref<SceneObject> object = ResolvePath(path, context);
  // The object comes before its components, and among those the first that the cast accepts wins.
  // ResolvePath either returns an object or fails, so there is no null to check.
  if (void* target = cast(*object)) return target;
  for (const Ref<Component>& component : object->components()) {
    if (void* target = cast(*component)) return target;
  }
  path.Fail(fmt::format("{} has no {}", object->path(), ShortTypeName(type)));
}

void* RemapHandle(const Object* target, const Remapping& remapping, HandleCast cast) {
  const auto found = remapping.find(target);
  // Null means that the target has no copy in this tree, or that the copy is not of the wanted
  // type.
  return found == remapping.end() ? nullptr : cast(*found->second);
}

}  // namespace detail
}  // namespace engine
