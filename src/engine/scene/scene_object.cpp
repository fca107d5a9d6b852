/*
 * Implements the nodes of the scene tree: their links, activity, cached world poses, component
 * lookups and destruction. A new parent is set through Relink, and activity is spread by
 * RefreshActive, which lets components react once the flags are settled. World poses and inverses
 * are computed when read, and marked stale down the tree by the setters and by Relink. Destroy
 * only queues the object in the shared scene state, while DestroyNow runs the hooks and takes the
 * subtree apart.
 */
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include "engine/base/engine_log.h"
#include "engine/base/exception.h"
#include "engine/scene/scene_state.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

using detail::scene;

// A component near zero gives 1 instead of an infinity: (2, 0, 4) becomes (0.5, 1, 0.25).
Vec3 Reciprocal(Vec3 scale) {
  const auto invert = [](float value) { return std::abs(value) > 1e-12f ? 1 / value : 1; };
  return {invert(scale.x), invert(scale.y), invert(scale.z)};
}

}  // namespace

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<SceneObject>& parent) {
  Ref<SceneObject> object = CreateDormant(std::move(name));
  if (parent) object->layer_ = parent->layer_;
  object->EnterScene(parent);
  return object;
}

Ref<SceneObject> SceneObject::CreateDormant(std::string name) { return New<SceneObject>(std::move(name)); }

void SceneObject::EnterScene(const Ref<SceneObject>& parent) {
  // A dormant child has a parent and a scene root has its flag, so only the top of a dormant tree
  // gets past this.
  if (Alive().parent_ || is_scene_root_) throw Exception(fmt::format("\"{}\" is not a dormant root", path()));
  Relink(parent.get());
  NotifyParentChanged(Keep::Local);
  RefreshActive();
}

bool SceneObject::is_dormant() const { return !root()->is_scene_root_; }

SceneObject::~SceneObject() { Dismantle(); }

void SceneObject::ThrowDestroyed() const { throw Exception(fmt::format("Use of the destroyed object \"{}\"", name_)); }

void SceneObject::WatchShape(ShapeWatcher watcher) { scene().shape_watcher = watcher; }

void SceneObject::SetActive(bool active) {
  if (Alive().active_self_ == active) return;
  active_self_ = active;
  detail::ShapeChanged(this);
  detail::ShapeChanged(parent_);
  RefreshActive();
}

// Every flag changes before any hook runs, so that no hook sees a half-active tree.
void SceneObject::RefreshActive() {
  // The list is shared by nested calls, since a Sync may lead back here. Each call handles only
  // the entries from its own `first` and cuts the list back to it: with 3 entries present, a
  // nested call works from index 3 and leaves 3 behind. Indices are used because the list may
  // reallocate as it grows.
  Components& affected = scene().activations;
  const size_t first = affected.size();
  // For an object without a parent, being a scene root stands in for an active parent, so a
  // dormant tree stays inactive.
  SpreadActive(parent_ ? parent_->active_in_scene_ : is_scene_root_, affected);
  for (size_t i = first, end = affected.size(); i < end; ++i) affected[i]->Sync();
  affected.resize(first);
}

void SceneObject::SpreadActive(bool parent_active, Components& affected) {
  const bool active = parent_active && active_self_ && !dying_;
  // Children depend only on this flag and their own state, so if it keeps its value the subtree
  // needs no visit.
  if (std::exchange(active_in_scene_, active) == active) return;
  affected.insert(affected.end(), components_.begin(), components_.end());
  for (const Ref<SceneObject>& child : children_) child->SpreadActive(active, affected);
}

void SceneObject::Destroy() {
  if (is_destroyed() || std::exchange(doomed_, true)) return;
  detail::ShapeChanged(parent_);  // It leaves its tree now, to whoever looks at the doomed.
  scene().doomed_objects.emplace_back(this);
}

// Deadlines are looked at when a frame ends, so even a delay of 0 waits until then.
void SceneObject::DestroyAfter(float seconds) { scene().delayed.push_back({this, Time::precise_time() + seconds}); }

void SceneObject::DestroyNow() {
  if (is_destroyed() || std::exchange(dying_, true)) return;
  detail::ShapeChanged(parent_);
  // Leaving the sibling list may drop the last other reference while this method is still running.
  const Ref self = this;
  // With `dying_` set, this turns the subtree off before the destroy hooks run. Unlinking comes
  // after both, so the hooks still find the object in its place.
  RefreshActive();
  RunDestroyHooks();
  if (Children* list = siblings()) std::erase(*list, self);
  Dismantle();
}

bool SceneObject::is_doomed() const { return doomed_ || dying_ || (parent_ && parent_->is_doomed()); }

void SceneObject::RunDestroyHooks() {
  // Hooks may change both lists, so copies are walked, and a child that a hook has moved to
  // another parent is left out.
  for (const Ref<Component>& component : Components(components_)) component->RunDestroyHook();
  for (const Ref<SceneObject>& child : Children(children_)) {
    if (child->parent_ == this) child->RunDestroyHooks();
  }
}

void SceneObject::Dismantle() {
  MarkDestroyed();
  // A stale pose has to be computed again when read, and the Alive check on that way throws; a
  // cached one would be returned as if the object still existed.
  world_stale_ = inverse_stale_ = true;
  parent_ = nullptr;
  is_scene_root_ = false;
  for (const Ref<Component>& component : std::exchange(components_, {})) component->Detach();
  for (const Ref<SceneObject>& child : std::exchange(children_, {})) child->Dismantle();
}

Ref<SceneObject> SceneObject::root() const {
  return Alive().parent_ ? parent_->root() : Ref(const_cast<SceneObject*>(this));
}

void SceneObject::SetParent(const Ref<SceneObject>& parent, Keep keep) {
  // A root given no parent also returns here, so a dormant tree does not enter the scene this way.
  if (Alive().parent_ == parent.get()) return;
  if (parent.is_set() && parent->IsWithin(*this)) {
    throw Exception(fmt::format("\"{}\" cannot become a child of \"{}\"", path(), parent->path()));
  }

  // Copied before Relink, after which the pose would be computed under the new parent. An object
  // at x = 12 that moves below an unrotated, unscaled parent at x = 5 gets a local x of 7.
  const WorldPose world = World();
  Relink(parent.get());
  if (keep == Keep::World) {
    set_position(world.matrix[3]);
    set_rotation(world.rotation);
    set_local_scale(parent_ ? world.scale * Reciprocal(parent_->world_scale()) : world.scale);
  }
  NotifyParentChanged(keep);
  RefreshActive();
}

SceneObject::Children* SceneObject::siblings() const {
  return parent_ ? &parent_->children_ : is_scene_root_ ? &scene().roots : nullptr;
}

void SceneObject::Relink(SceneObject* parent) {
  if (parent) parent->Alive();
  // Keeps the object alive between its removal from one list and its entry into the other.
  const Ref self = this;
  detail::ShapeChanged(parent_);
  if (Children* list = siblings()) std::erase(*list, self);
  // siblings() reads these two fields, so it means the old list above and the new one below.
  // Without a parent the root flag is set, hence the new list is never null.
  parent_ = parent;
  is_scene_root_ = parent == nullptr;
  siblings()->push_back(self);
  InvalidateWorld();
  detail::ShapeChanged(parent_);
}

void SceneObject::NotifyParentChanged(Keep kept) {
  // The size is read again at each turn because a hook may add or remove components.
  for (size_t i = 0; i < components_.size(); ++i) Guarded([&] { components_[i]->OnParentChanged(kept); });
}

Ref<SceneObject> SceneObject::child(int index) const {
  if (index < 0 || index >= child_count()) throw Exception(fmt::format("\"{}\" has no child {}", path(), index));
  return children_[index];
}

int SceneObject::sibling_index() const {
  const Children* list = Alive().siblings();
  return list ? static_cast<int>(std::find(list->begin(), list->end(), this) - list->begin()) : 0;
}

void SceneObject::SetSiblingIndex(int index) {
  Children* list = Alive().siblings();
  if (!list) return;
  const Ref self = this;
  std::erase(*list, self);
  // Clamped after the removal, so the size is a valid end position: in a list of four, a huge
  // index becomes 3 and appends.
  list->insert(list->begin() + Clamp(index, 0, static_cast<int>(list->size())), self);
  detail::ShapeChanged(parent_);
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
  return this == &ancestor || (Alive().parent_ && parent_->IsWithin(ancestor));
}

Ref<SceneObject> SceneObject::Find(std::string_view path) const {
  if (path.empty()) return const_cast<SceneObject*>(&Alive());
  const size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  if (name == ".") return Find(rest);
  if (name == "..") return Alive().parent_ ? parent_->Find(rest) : nullptr;
  // Siblings may share a name, so a failed branch does not end the search: "panel/title" goes on
  // to a second "panel" if the first has no "title".
  for (const Ref<SceneObject>& child : children()) {
    if (child.get()->name_ != name) continue;
    if (Ref<SceneObject> found = child->Find(rest)) return found;
  }
  return nullptr;
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + '/' + name_ : name_; }

void SceneObject::set_local_position(Vec3 position) {
  // Goes first for its Alive check, so a destroyed object throws before its position changes.
  InvalidateWorld();
  if (std::exchange(local_position_, position) != position && pose_watched_) TellPose();
}

// Unlike position and scale, a rotation is not reported to OnPoseChanged. Normalizing stops
// rounding errors from building up over repeated turns.
void SceneObject::set_local_rotation(Quat rotation) {
  InvalidateWorld();
  local_rotation_ = glm::normalize(rotation);
}

void SceneObject::set_local_scale(Vec3 scale) {
  InvalidateWorld();
  if (std::exchange(local_scale_, scale) != scale && pose_watched_) TellPose();
}

void SceneObject::TellPose() {
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnPoseChanged();
}

// Below an object with both marks set everything is stale already, so the walk stops there. Ten
// moves with no read between them walk the subtree once.
void SceneObject::InvalidateWorld() {
  Alive();
  // An inverse found while the world was stale is kept, so the walk goes on until both are stale.
  if (world_stale_ && inverse_stale_) return;
  world_stale_ = inverse_stale_ = true;
  for (const Ref<SceneObject>& child : children_) child.get()->InvalidateWorld();
}

void SceneObject::RefreshWorld() const {
  Alive();
  world_ = {Compose(local_position_, local_rotation_, local_scale_), local_rotation_, local_scale_};
  if (parent_) {
    // Refreshes stale ancestors first, which keeps the rule that no fresh pose lies below a stale
    // one. InvalidateWorld relies on it to stop early.
    const WorldPose& above = parent_->World();
    world_ = {above.matrix * world_.matrix, above.rotation * world_.rotation, above.scale * world_.scale};
  }
  world_stale_ = false;
}

Mat4 SceneObject::world_to_local() const {
  if (!inverse_stale_) return world_to_local_;
  Mat4 inverse = Compose(kZero, Quat(), Reciprocal(local_scale())) * glm::mat4_cast(Inverse(local_rotation_));
  // The matrix so far undoes rotation and scale only; applying it to the negated position gives
  // the missing translation. At x = 4 with scale 2 and no rotation that is -2, so a parent-space x
  // of 10 becomes 10 / 2 - 2 = 3.
  inverse[3] = inverse * Vec4(-local_position_, 1);
  world_to_local_ = parent_ ? inverse * parent_->world_to_local() : inverse;
  inverse_stale_ = false;
  return world_to_local_;
}

void SceneObject::set_position(Vec3 position) {
  set_local_position(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void SceneObject::set_rotation(Quat rotation) {
  // Takes the parent's turn out of the wanted one: 120 degrees below a parent at 90 about the same
  // axis leaves 30.
  set_local_rotation(parent_ ? Inverse(parent_->rotation()) * rotation : rotation);
}

// Turns the offset from the point and then the object itself, so it keeps the same side towards
// the point. Half a turn about z takes (3, 0, 0) around the origin to (-3, 0, 0).
void SceneObject::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat turn = AngleAxis(degrees, axis);
  set_position(point + turn * (position() - point));
  set_rotation(turn * rotation());
}

void SceneObject::LookAt(Vec3 target, Vec3 up) {
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (!Approximately(target, position())) set_rotation(LookRotation(target - position(), up));
}

void SceneObject::Attach(const Ref<Component>& component, uint8_t steps, bool watches_pose) {
  Alive();
  // Listed before AttachTo, so whatever that runs can already find the component on its object.
  components_.push_back(component);
  pose_watched_ |= watches_pose;
  detail::ShapeChanged(this);
  component->AttachTo(*this, steps);
}

Ref<Component> SceneObject::Match(Matcher matches) const {
  for (const Ref<Component>& component : components()) {
    if (!component.get()->doomed_ && matches(*component)) return component;
  }
  return nullptr;
}

Ref<Component> SceneObject::MatchBelow(Matcher matches, Inactive inactive) const {
  ++work_done;
  if (Ref<Component> own = Match(matches)) return own;
  for (const Ref<SceneObject>& child : children_) {
    if (!child->IsSearched(inactive)) continue;
    if (Ref<Component> found = child->MatchBelow(matches, inactive)) return found;
  }
  return nullptr;
}

// An ancestor that is switched off is passed over, but the climb goes on above it.
Ref<Component> SceneObject::MatchAbove(Matcher matches, Inactive inactive) const {
  Ref<Component> found = Match(matches);
  for (const SceneObject* above = parent_; above && !found; above = above->parent_) {
    if (above->active_self_ || inactive == Inactive::Include) found = above->Match(matches);
  }
  return found;
}

void SceneObject::Collect(Matcher matches, Components& found) const {
  for (const Ref<Component>& component : components()) {
    if (!component.get()->doomed_ && matches(*component)) found.push_back(component);
  }
}

// The whole recursion appends to the caller's list, which puts an object's components before those
// of its children.
void SceneObject::CollectBelow(Matcher matches, Inactive inactive, Components& found) const {
  ++work_done;
  Collect(matches, found);
  for (const Ref<SceneObject>& child : children_) {
    if (child->IsSearched(inactive)) child->CollectBelow(matches, inactive, found);
  }
}

}  // namespace engine
