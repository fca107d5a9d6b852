/*
 * Finds scene objects by the end of their path, tells why a tap would miss one, and prints a tree
 * as text. The searches and the printing walk the scene depth first, parents before children. The
 * tap check asks the pointer what lies at the object's place, then judges the hit by stricter
 * rules if the object belongs to a control.
 */
#include "drive/scene_queries.h"

#include <fmt/format.h>

#include "engine/assets/template.h"
#include "engine/input/pointer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/text/label.h"

namespace drive {
namespace {

using namespace engine;

// Matches from the last part of the path backwards: for "Panel/Close" the object must be Close and
// its direct parent Panel. A root with parts of the path left over does not match.
bool AnswersTo(const SceneObject& object, std::string_view path) {
  const size_t slash = path.rfind('/');
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  const std::string_view wanted = path.substr(slash + 1);
  std::string_view name = object.name();
  while (name != wanted && name.ends_with(kCopySuffix)) name.remove_suffix(kCopySuffix.size());
  if (name != wanted) return false;
  return slash == path.npos || (object.parent() && AnswersTo(*object.parent(), path.substr(0, slash)));
}

void Collect(const SceneObject::Children& objects, std::string_view name, Inactive inactive,
             SceneObject::Children& found) {
  for (const Ref<SceneObject>& object : objects) {
    // Skipping an object skips all below it, so active_self is enough here.
    if (!object->active_self() && inactive == Inactive::Skip) continue;
    if (AnswersTo(*object, name)) found.push_back(object);
    Collect(object->children(), name, inactive, found);
  }
}

std::string CoveredBy(const PointerHit& hit) { return "is covered by " + hit.object->path(); }

std::optional<std::string> ObstacleToControl(const Control& control, const PointerHit& hit) {
  if (!control.IsUsable()) return "is not usable";
  if (!Pointer::enabled()) return "gets no events while input is off";
  if (hit.object && hit.object->IsWithin(control.owner())) return std::nullopt;
  // A hit on nothing, or on something that holds the control, means that the control did not catch
  // the pointer itself.
  return hit.object && !control.owner().IsWithin(*hit.object) ? CoveredBy(hit) : "lets the pointer through";
}

void Describe(const SceneObject& object, int depth, std::string& out) {
  out += std::string(depth * 2, ' ') + object.name();
  std::vector<std::string> classes;
  for (const Ref<Component>& held : object.components()) {
    const Component& component = *held;
    if (held.Is<RectTransform>()) continue;
    classes.push_back(ShortTypeName(typeid(component)) + (component.enabled() ? "" : " off"));
  }
  if (!classes.empty()) out += fmt::format(" [{}]", fmt::join(classes, ", "));
  // The debug format quotes the text and escapes its line breaks, so each object keeps to one
  // line.
  if (const Ref<Label> label = object.GetComponent<Label>()) out += fmt::format(" {:?}", label->text());
  out += object.active_self() ? "\n" : " (inactive)\n";
  // The root is opened even when inactive; an inactive object further down gets its own line only.
  if (!object.active_self() && depth > 0) return;
  for (const Ref<SceneObject>& child : object.children()) Describe(*child, depth + 1, out);
}

}  // namespace

std::vector<Ref<SceneObject>> FindAll(std::string_view name, Inactive inactive) {
  SceneObject::Children found;
  Collect(Scene::roots(), name, inactive, found);
  return found;
}

std::optional<std::string> ObstacleToTap(const SceneObject& object) {
  if (!object.active_in_scene()) return "is not active";
  const std::optional<Vec2> place = Pointer::PlaceOf(object);
  if (!place || !Rect{{0, 0}, Screen::size()}.Contains(*place)) return "is off the screen";

  const PointerHit hit = Pointer::HitAt(*place);
  if (const Ref<Control> control = object.GetComponentInParent<Control>()) return ObstacleToControl(*control, hit);
  // Other objects may be picked by the game's own rays, so only unrelated interface counts as a cover.
  if (!hit.is_interface || hit.object->IsWithin(object) || object.IsWithin(*hit.object)) return std::nullopt;
  return CoveredBy(hit);
}

std::string DescribeTree(const SceneObject& root) {
  std::string out;
  Describe(root, 0, out);
  return out;
}

}  // namespace drive
