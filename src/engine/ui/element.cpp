/*
 * Looks up the object's rectangle on first use and keeps a link to it, looking again whenever that
 * link is empty.
 */
#include "engine/ui/element.h"

#include "engine/reflect/describe.h"

namespace engine {

void Element::Describe(Description<Element>& d) {
  d.AfterRead([](Element& self) { self.rect_transform(); });
}

RectTransform& Element::rect_transform() const {
  if (!rect_transform_) rect_transform_ = &RectTransform::Of(owner());
  return *rect_transform_;
}

void Element::OnCreate() { rect_transform(); }

}  // namespace engine
