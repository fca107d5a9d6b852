/*
 * Turns a pointer's place along the track into a value, and the value into anchors. Presses and
 * drags both end in set_value, which tells the listeners, while SizeChildren reads only the stored
 * value.
 */
#include "engine/ui/controls/slider.h"

#include "engine/reflect/describe.h"

namespace engine {

REGISTER_COMPONENT(Slider);

void Slider::Describe(Description<Slider>& d) {
  d.Extends<Control>();
  d.Field("min", &Slider::min);
  d.Field("max", &Slider::max);
  d.Field("whole_numbers", &Slider::whole_numbers);
  d.Property("value", &Slider::value, &Slider::SetWithoutNotice);
  d.Field("fill", &Slider::fill_);
  d.Field("handle", &Slider::handle_);
  d.Field("on_change", &Slider::calls_);
}

void Slider::set_value(float value) {
  const float before = value_;
  SetWithoutNotice(value);
  // Compared after rounding and clamping, so a drag on past the end of the range fires nothing
  // more.
  if (value_ == before) return;
  for (const MethodCall& call : calls_) call(*value_);
  on_change.Fire(*value_);
}

void Slider::SetWithoutNotice(float value) { value_ = Clamp(whole_numbers ? std::round(value) : value, *min, *max); }

void Slider::OnPointerDown(const PointerEvent& event) {
  Control::OnPointerDown(event);
  OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (!IsUsable()) return;
  const RectTransform& track = handle_ ? RectTransform::Of(*handle_->owner().parent()) : rect_transform();
  const float x = track.ScreenToLocal(event.position).x;
  // On a track from -100 to 100, x = 50 is 0.75 of the way. In a range of 0 to 10 that gives 7.5,
  // or 8 with whole_numbers.
  set_value(Lerp(min, max, InverseLerp(track.rect().min.x, track.rect().max.x, x)));
}

void Slider::SizeChildren() {
  const float x = normalized_value();
  // The fill keeps its left anchor and stretches. The handle gets x in both anchors, so it moves.
  if (fill_) fill_->set_anchor_max({x, fill_->anchor_max().y});
  if (!handle_) return;
  handle_->set_anchor_min({x, handle_->anchor_min().y});
  handle_->set_anchor_max({x, handle_->anchor_max().y});
}

}  // namespace engine
