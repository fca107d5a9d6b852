#include "engine/ui/layout/layout.h"

#include "engine/ui/element.h"

namespace engine {
namespace {

void LayOutWithin(SceneObject& object, const Rect* parent_rect) {
  const Ref<RectTransform> own = object.GetComponent<RectTransform>();
  // Nothing tells a rectangle when a plain object above it gets another parent, so it catches up here.
  if (own && parent_rect) own->FollowParent(*parent_rect);

  ForEachElement(object, std::mem_fn(&Element::SizeChildren));
  const Rect rect = own ? own->rect() : Rect();
  for (const Ref<SceneObject>& child : object.children()) {
    if (child->active_self()) LayOutWithin(*child, own ? &rect : parent_rect);
  }
  if (!own) return;
  ForEachElement(object, std::mem_fn(&Element::SizeSelf));
  ForEachElement(object, std::mem_fn(&Element::PlaceChildren));
}

}  // namespace

void LayOut(SceneObject& object) { LayOutWithin(object, nullptr); }

}  // namespace engine
