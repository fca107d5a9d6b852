#include "engine/ui/layout/layout.h"

#include "engine/ui/element.h"

namespace engine {
namespace {

// Runs for every object of every canvas in every frame, so one look over its components finds its rectangle and its
// elements for the three passes: most have one or two. One with more than are kept here has them found at each pass.
constexpr size_t kElementsKept = 6;

// Most of an interface lays nothing out: labels, pictures and buttons whose rectangles follow their parents' as those
// change. A part of the tree in which no element does anything in the passes is passed by until the scene's shape
// changes, as the only work left in it is rectangles catching up with a parent that they were moved under. True when
// the object and all that is active below it lay nothing out.
bool LayOutWithin(SceneObject& object, const Rect* parent_rect, uint64_t edition) {
  Ref<RectTransform> own;  // As `GetComponent` finds it.
  std::array<Element*, kElementsKept> kept;
  size_t elements = 0;
  for (const Ref<Component>& entry : object.components()) {
    Component* component = entry.get();
    if (!component) continue;
    if (detail::IsA<Element>(*component)) {
      if (elements < kElementsKept) kept[elements] = static_cast<Element*>(component);
      ++elements;
    } else if (!own && !component->is_doomed_itself() && detail::IsA<RectTransform>(*component)) {
      own = detail::Cast<RectTransform>(entry);
    }
  }
  if (own && own->still_as_of() == edition) return true;

  bool still = elements <= kElementsKept;
  const auto for_each_element = [&](void (Element::*pass)()) {
    if (elements > kElementsKept) return ForEachElement(object, std::mem_fn(pass));
    for (Element* element : std::span(kept).first(elements)) {
      if (element->enabled()) (element->*pass)();
    }
  };
  // Nothing tells a rectangle when a plain object above it gets another parent, so it catches up here.
  if (own && parent_rect) own->FollowParent(*parent_rect);

  for_each_element(&Element::SizeChildren);
  const Rect rect = own ? own->rect() : Rect();
  for (const Ref<SceneObject>& child : object.children()) {
    if (child->active_self()) still &= LayOutWithin(*child, own ? &rect : parent_rect, edition);
  }
  if (!own) return still && elements == 0;
  for_each_element(&Element::SizeSelf);
  for_each_element(&Element::PlaceChildren);
  for (const Element* element : std::span(kept).first(std::min(elements, kElementsKept))) {
    still &= element->lays_nothing_out();
  }
  // Anything that the passes changed in the shape is met by the next walk.
  own->set_still_as_of(still && SceneObject::shape_edition() == edition ? edition : 0);
  return still;
}

}  // namespace

void LayOut(SceneObject& object) { LayOutWithin(object, nullptr, SceneObject::shape_edition()); }

}  // namespace engine
