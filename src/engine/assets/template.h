// A ready-made tree of scene objects, and the copying of such trees.
#pragma once

#include <string_view>

#include "engine/assets/asset.h"
#include "engine/math/math.h"

namespace engine {

class SceneObject;
class Value;

class Template : public Asset {
 public:
  static void Describe(Description<Template>& d);

  // Dormant: it can be inspected, but is in no scene and runs no life cycle.
  const Ref<SceneObject>& root() const { return root_; }

 private:
  void Build(const Value& root);

  Ref<SceneObject> root_;
};

inline constexpr std::string_view kCopySuffix = " (copy)";

// Copies a tree into the scene: its described fields, with the references inside the tree pointing into the copy.
// The copy keeps the source's local pose, and is named as the source plus kCopySuffix.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& source, const Ref<SceneObject>& parent = nullptr);
Ref<SceneObject> Instantiate(const Ref<Template>& source, const Ref<SceneObject>& parent = nullptr);
// Throws when there is no template at the path.
Ref<SceneObject> Instantiate(std::string_view path, const Ref<SceneObject>& parent = nullptr);

// The same, at a world pose that is in place before the life cycle starts.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& source, Vec3 position, Quat rotation,
                             const Ref<SceneObject>& parent = nullptr);
Ref<SceneObject> Instantiate(const Ref<Template>& source, Vec3 position, Quat rotation,
                             const Ref<SceneObject>& parent = nullptr);

// The copy alone, for a caller that has more to set before it calls EnterScene.
Ref<SceneObject> CopyDormant(const SceneObject& source);

}  // namespace engine
