/*
 * Sizes an object's own rectangle, from its content or from a ratio. The two work in different
 * passes: SizeFitter after the children are laid out, when their sizes are known, and AspectFitter
 * before, so that the children see the new size.
 */
#include "engine/ui/layout/fitters.h"

#include "engine/reflect/describe.h"

namespace engine {

REGISTER_COMPONENT(SizeFitter);
REGISTER_COMPONENT(AspectFitter);

void SizeFitter::Describe(Description<SizeFitter>& d) {
  d.Extends<Element>();
  d.Field("axes", &SizeFitter::axes);
  d.Field("min", &SizeFitter::min);
  d.Field("max", &SizeFitter::max);
  d.Shorthand("axes");
}

void SizeFitter::SizeSelf() {
  const glm::bvec2 fits(axes == Axes::Width || axes == Axes::Both, axes == Axes::Height || axes == Axes::Both);
  const Vec2 size = rect_transform().size();
  std::optional<Vec2> wanted;
  ForEachElement(owner(), [&](const Element& element) {
    // The first enabled element with an answer decides. When the width is not fitted, the content
    // must make do with the present one.
    if (!wanted) wanted = element.PreferredSize(fits.x ? max->x : size.x);
  });
  if (!wanted) return;
  const Vec2 fitted = glm::mix(size, glm::clamp(*wanted, *min, *max), fits);
  if (fitted != size) rect_transform().set_size(fitted);
}

void AspectFitter::Describe(Description<AspectFitter>& d) {
  d.Extends<Element>();
  d.Field("mode", &AspectFitter::mode);
  d.Field("ratio", &AspectFitter::ratio);
  d.Shorthand("ratio");
}

void AspectFitter::SizeChildren() {
  const float ratio = this->ratio;
  const Mode mode = this->mode;
  if (ratio <= 0) return;
  RectTransform& own = rect_transform();
  const Vec2 room = own.parent_rect().size();
  // With a ratio of 2 in a room of 300 by 200, FitParent takes the height 150 and gives 300 by
  // 150, and CoverParent takes 200 and gives 400 by 200.
  const float height = mode == Mode::FitParent         ? std::min(room.y, room.x / ratio)
                       : mode == Mode::CoverParent     ? std::max(room.y, room.x / ratio)
                       : mode == Mode::HeightFromWidth ? own.size().x / ratio
                                                       : own.size().y;
  const Vec2 size(height * ratio, height);
  // The tolerance keeps rounding errors from changing the size, and so asking for layout, again
  // and again.
  if (Distance(size, own.size()) > 0.001f) own.set_size(size);
}

}  // namespace engine
