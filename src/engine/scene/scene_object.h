// A node of the scene: a name, a transform, ordered children and ordered components.
// Once it is destroyed, all but its name, tag, layer and flags throws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/math.h"

namespace engine {

class Component;

// What stays the same when an object gets another parent.
enum class Keep { World, Local };

// Whether a search goes into objects whose own active flag is off. The object it starts from is always searched.
enum class Inactive { Skip, Include };

class SceneObject final : public Object {
 public:
  using Children = std::vector<Ref<SceneObject>>;
  using Components = std::vector<Ref<Component>>;

  // A new active object, at its parent's origin and on its layer.
  static Ref<SceneObject> Create(std::string name, const Ref<SceneObject>& parent = nullptr);

  // The root of a tree outside the scene, where no life cycle runs: a template, or a copy still being filled in.
  static Ref<SceneObject> CreateDormant(std::string name);
  // Brings a dormant root into the scene with its local pose, and runs create and enable, parents first.
  void EnterScene(const Ref<SceneObject>& parent = nullptr);
  bool is_dormant() const;

  ~SceneObject() override;

  // The work of making objects and of searching the scene, so far: an object made counts kMakingWork, and each object
  // that a search looks at counts one. A script's budget of steps is charged with what its calls of the game add to it.
  static inline uint64_t work_done = 0;
  static constexpr uint64_t kMakingWork = 100;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }

  bool active_self() const { return active_self_; }
  bool active_in_scene() const { return active_in_scene_; }
  void SetActive(bool active);

  // Told of each change to the scene's shape, at the object whose children or components changed: a child entering,
  // doomed, leaving, moving among its siblings, or turned on or off (told at the child too); a component added,
  // removed, doomed, enabled or disabled, or starting or stopping to run. There is one, set by whoever keeps what it
  // found in a walk of the scene (the interface's layout).
  using ShapeWatcher = void (*)(SceneObject& where);
  static void WatchShape(ShapeWatcher watcher);

  // Destroys the object and its children at the end of the frame. Harmless on a destroyed object, as are the others.
  void Destroy();
  void DestroyAfter(float seconds);
  void DestroyNow();
  // Destroy was called on it or on an ancestor.
  bool is_doomed() const;

  Ref<SceneObject> parent() const { return Alive().parent_; }
  Ref<SceneObject> root() const;
  void SetParent(const Ref<SceneObject>& parent, Keep keep = Keep::World);
  // The live list: walk a copy when the loop may add, move or at once destroy children.
  const Children& children() const { return Alive().children_; }
  int child_count() const { return static_cast<int>(children().size()); }
  Ref<SceneObject> child(int index) const;
  int sibling_index() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
  // True for `ancestor` itself too.
  bool IsWithin(const SceneObject& ancestor) const;

  // The descendant at a path such as "panel/title", active or not. ".." is the parent; "" and "." are this object.
  Ref<SceneObject> Find(std::string_view path) const;
  // The names from the root down, joined by "/".
  std::string path() const;

  Vec3 local_position() const { return Alive().local_position_; }
  Quat local_rotation() const { return Alive().local_rotation_; }
  Vec3 local_scale() const { return Alive().local_scale_; }
  Vec3 local_euler() const { return EulerAngles(local_rotation()); }
  void set_local_position(Vec3 position);
  void set_local_rotation(Quat rotation);
  void set_local_scale(Vec3 scale);
  void set_local_euler(Vec3 degrees) { set_local_rotation(Euler(degrees)); }

  const Mat4& local_to_world() const { return World().matrix; }
  // An axis that is scaled to nothing counts as unscaled, so the result is always finite.
  Mat4 world_to_local() const;
  Vec3 position() const { return local_to_world()[3]; }
  Quat rotation() const { return World().rotation; }
  Vec3 euler() const { return EulerAngles(rotation()); }
  // Exact unless a rotated ancestor is scaled unevenly.
  Vec3 world_scale() const { return World().scale; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  Vec3 forward() const { return rotation() * kForward; }
  void set_position(Vec3 position);
  void set_rotation(Quat rotation);
  void set_euler(Vec3 degrees) { set_rotation(Euler(degrees)); }

  void Move(Vec3 world_offset) { set_position(position() + world_offset); }
  // About the object's own axes.
  void Rotate(Vec3 degrees) { set_local_rotation(local_rotation() * Euler(degrees)); }
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void LookAt(Vec3 target, Vec3 up = kUp);

  Vec3 TransformPoint(Vec3 local) const { return local_to_world() * Vec4(local, 1); }
  Vec3 InverseTransformPoint(Vec3 world) const { return world_to_local() * Vec4(world, 1); }
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Inverse(rotation()) * world; }

  // Includes the doomed, which the lookups below skip.
  const Components& components() const { return Alive().components_; }

  // These are defined in component.h. T is a component class, one of its bases, or an interface.
  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... args);
  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  Ref<T> GetOrAddComponent();
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  // From this object on, each object before its children.
  template <class T>
  Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const;
  template <class T>
  Ref<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const;

 private:
  friend class Component;
  template <class T, class... Args>
  friend Ref<T> New(Args&&... args);

  struct WorldPose {
    Mat4 matrix;
    Quat rotation;
    Vec3 scale;
  };
  using Matcher = bool (*)(const Component&);

  explicit SceneObject(std::string name) : name_(std::move(name)) { work_done += kMakingWork; }

  const SceneObject& Alive() const {
    if (is_destroyed()) ThrowDestroyed();
    return *this;
  }
  [[noreturn]] void ThrowDestroyed() const;

  const WorldPose& World() const {
    if (world_stale_) RefreshWorld();
    return world_;
  }
  void RefreshWorld() const;
  void InvalidateWorld();
  void TellPose();

  Children* siblings() const;
  void Relink(SceneObject* parent);
  void NotifyParentChanged(Keep kept);
  void RefreshActive();
  void SpreadActive(bool parent_active, Components& affected);
  void RunDestroyHooks();
  void Dismantle();

  void Attach(const Ref<Component>& component, uint8_t steps, bool watches_pose);
  bool IsSearched(Inactive inactive) const { return !doomed_ && (active_self_ || inactive == Inactive::Include); }
  Ref<Component> Match(Matcher matches) const;
  Ref<Component> MatchBelow(Matcher matches, Inactive inactive) const;
  Ref<Component> MatchAbove(Matcher matches, Inactive inactive) const;
  void Collect(Matcher matches, Components& found) const;
  void CollectBelow(Matcher matches, Inactive inactive, Components& found) const;

  // What a frame reads of every object that it moves, lays out or steps comes first, beside the object's own count of
  // references, so that an object touched in a frame costs as few lines of cache as may be: the names come last.
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_scene_ = false;
  bool is_scene_root_ = false;
  bool doomed_ = false;
  bool dying_ = false;
  mutable bool world_stale_ = true;    // If set, it is set in every descendant too.
  mutable bool inverse_stale_ = true;  // Of `world_to_local_`; the same holds.
  bool pose_watched_ = false;          // A component that overrides `OnPoseChanged` was added to it.

  SceneObject* parent_ = nullptr;
  Children children_;
  Components components_;

  Vec3 local_position_ = kZero;
  Quat local_rotation_;
  Vec3 local_scale_ = kOne;
  mutable WorldPose world_;
  // Each object's inverse takes its parent's, so that a point brought into a deep bone costs one level and not all.
  mutable Mat4 world_to_local_;

  std::string name_;
  std::string tag_;
};

}  // namespace engine
