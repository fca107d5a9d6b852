#include "engine/ui/layout/layout.h"

#include "engine/ui/element.h"

namespace engine {
namespace {

// Runs for every object that is laid out, so one look over its components finds its rectangle and its elements for the
// three passes: most have one or two. One with more than are kept here has them found at each pass.
constexpr size_t kElementsKept = 6;

uint64_t& AllAgain() {
  static uint64_t count = 1;
  return count;
}

uint64_t& LaidOut() {
  static uint64_t count = 0;
  return count;
}

uint64_t& Asks() {
  static uint64_t count = 0;
  return count;
}

// Most of an interface keeps still from frame to frame, and laying it out again would change nothing: a rectangle that
// has not asked for layout since its last, with the edition as it was then, is passed by with all below it. What a
// pass changes in a rectangle (a row moving its items, a fitter sizing its object) asks for layout again, and is met by
// the next walk, which finds it still. A frame in which nothing asked lays out nothing.
void LayOutWithin(SceneObject& object, const Rect* parent_rect, uint64_t edition) {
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
  // Nothing tells a rectangle when a plain object above it gets another parent, so it catches up here, and asks for
  // layout if that changed it.
  if (own && parent_rect) own->FollowParent(*parent_rect);
  if (own && own->IsLaidOutAsOf(edition)) return;
  ++LaidOut();

  const auto for_each_element = [&](void (Element::*pass)()) {
    if (elements > kElementsKept) return ForEachElement(object, std::mem_fn(pass));
    for (Element* element : std::span(kept).first(elements)) {
      if (element->enabled()) (element->*pass)();
    }
  };
  if (own) own->MarkLaidOut(edition);

  for_each_element(&Element::SizeChildren);
  const Rect rect = own ? own->rect() : Rect();
  for (const Ref<SceneObject>& child : object.children()) {
    if (child->active_self()) LayOutWithin(*child, own ? &rect : parent_rect, edition);
  }
  if (!own) return;
  for_each_element(&Element::SizeSelf);
  for_each_element(&Element::PlaceChildren);
  bool waits = true;
  if (elements > kElementsKept) {
    ForEachElement(object, [&](const Element& element) { waits &= element.waits_to_be_asked(); });
  } else {
    for (const Element* element : std::span(kept).first(elements)) waits &= element->waits_to_be_asked();
  }
  if (!waits) own->NeedsLayout();
}

}  // namespace

void LayOut(SceneObject& object) { LayOutWithin(object, nullptr, LayoutEdition()); }

uint64_t LayoutEdition() { return AllAgain(); }

void LayOutAllAgain() { ++AllAgain(); }

uint64_t ObjectsLaidOut() { return LaidOut(); }

uint64_t AsksForLayout() { return Asks(); }

void detail::CountAskForLayout() { ++Asks(); }

}  // namespace engine
