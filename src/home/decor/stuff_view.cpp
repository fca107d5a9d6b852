/*
 * Builds the objects that show a decor and places them by its record. Create makes the root, hangs
 * the template's copy under it, adds the controller and then places the whole. Later changes to
 * the root stay in the view until the controller stores them, so the Restore methods can go back
 * to the record. The drop-in is held in landing, which Land can end early.
 */
#include "home/decor/stuff_view.h"

#include "config/decor.h"
#include "core/scene/hierarchy.h"
#include "engine/animation/tween.h"
#include "engine/physics/collider.h"
#include "home/action_points/pet_action_point.h"
#include "home/decor/placement_layer.h"
#include "home/decor/stuff_collision_helper.h"
#include "home/decor/stuff_controller.h"
#include "ui/object_templates.h"
#include "ui/sound/audio_assistant.h"

namespace mochi {
namespace {

template <class T>
Ref<T> ComponentOfChild(const Ref<SceneObject>& parent, std::string_view name) {
  const Ref<SceneObject> child = FindChild(parent, name);
  return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

Ref<StuffView> StuffView::Create(Ref<Stuff> stuff) {
  const auto view = New<StuffView>(std::move(stuff));
  view->scene_object = SceneObject::Create(view->proto()->strid);
  view->BuildRawView();
  // The raw view has to exist by now: the controller sets the layer of the whole tree and looks
  // for a renderer in it.
  view->controller = StuffController::Create(view);
  view->RestoreTransformFromDataState();
  return view;
}

void StuffView::BuildRawView() {
  const Ref<Template> source = ObjectTemplates::Load(proto()->template_);
  raw_view = source ? Instantiate(source, kZero, Quat(), scene_object) : SceneObject::Create("missing", scene_object);

  if (const auto collider = ComponentOfChild<Collider>(raw_view, COLLIDER_CONT_NAME)) {
    collider->is_trigger = true;
    collision_helper = collider->owner().GetOrAddComponent<StuffCollisionHelper>();
    collision_helper->layer_placement = proto()->layer;
  }
  for (const Ref<PetActionPoint>& point : GetChildren<PetActionPoint>(raw_view)) point->stuff = stuff;
  placement_layer = ComponentOfChild<PlacementLayer>(raw_view, PLACEMENT_LAYER_CONTAINER_NAME);
}

Bounds StuffView::GetColliderBounds(const Ref<SceneObject>& object) {
  // Searches at any depth, because from the root the collider lies two levels down, below the raw
  // view.
  const Ref<SceneObject> child = FindChildRecursive(object, COLLIDER_CONT_NAME);
  const Ref<BoxCollider> box = child ? child->GetComponent<BoxCollider>() : nullptr;
  return box ? box->bounds() : Bounds{object->position(), kZero};
}

void StuffView::RestoreRotationAndScaleFromDataState() {
  set_rotation_y(stuff->rotation);
  scene_object->set_local_scale(original_scale * stuff->scale);
}

void StuffView::RestoreTransformFromDataState() {
  RestoreRotationAndScaleFromDataState();
  scene_object->set_position(stuff->position);
}

void StuffView::HideUntilItLands() {
  waiting_to_land_ = true;
  scene_object->SetActive(false);
}

void StuffView::Land() {
  // The flag is cleared as it is read, so a second Land does not activate a decor that was hidden
  // for another reason since.
  if (std::exchange(waiting_to_land_, false)) scene_object->SetActive(true);
  landing.Complete();
}

bool StuffViewExtensions::IsAlive(const Ref<StuffView>& view) {
  // A decor still waiting to land fails this too, since its root is inactive.
  return view && view->scene_object && view->scene_object->active_self();
}

bool StuffViewExtensions::IsToy(const Ref<StuffView>& view) { return view && StuffExtensions::IsToy(view->stuff); }

std::string StuffViewExtensions::GetAnimationTargetName(std::string_view name) {
  constexpr size_t kPrefixLength = 2;
  constexpr size_t kTrimmed = kPrefixLength + kCopySuffix.size();
  // "d_sofa (copy)" has 13 characters, of which 2 + 7 go and 4 stay; a name of fewer than 9 gives
  // an empty string.
  return name.size() < kTrimmed ? "" : std::string(name.substr(kPrefixLength, name.size() - kTrimmed));
}

Ref<SceneObject> StuffViewExtensions::GetStuffBaseSceneObject(const Ref<StuffView>& view) {
  const SceneObject& raw_view = *view->raw_view;
  const std::string name = GetAnimationTargetName(raw_view.name());
  if (Ref<SceneObject> target = name.empty() ? nullptr : raw_view.Find(name)) return target;
  const Ref<SceneObject> first = raw_view.child_count() > 0 ? raw_view.child(0) : nullptr;
  Log::Errorf("Unable find animation target by name {0} on {1}. Found {2}", name, raw_view.name(),
              first ? first->name() : "null");
  return first;
}

Routine StuffViewExtensions::PlayAppearanceAnimation(Ref<StuffView> view) {
  // Land also finishes a drop under way, so the place read below is where the decor rests and not
  // a point in the air.
  view->Land();
  AudioAssistant::TryShot("place_stuff");
  const Vec3 place = view->scene_object->position();
  view->landing = Tween::Position(view->scene_object).From(place + kUp).To(place, 0.5f, Easing::OutBounce);
  co_await view->landing;
}

}  // namespace mochi
