/*
 * Scrolls by changing the content's anchored position, within limits that Range works out afresh
 * at each use. A drag may pull past them against resistance, while the wheel stops at them. The
 * late step measures the speed during a drag, and afterwards coasts on it or springs back; it then
 * reports a changed position, whatever moved it. Mixing by axes() leaves a direction that is
 * switched off where it was.
 */
#include "engine/ui/controls/scroll_view.h"

#include "engine/reflect/describe.h"
#include "engine/scene/time.h"
#include "engine/ui/layout/layout.h"

namespace engine {
namespace {

constexpr float kSpeedLeftAfterASecond = 0.1f;
constexpr float kRestingSpeed = 4;
constexpr float kSpringSeconds = 0.09f;
constexpr float kLongestStretch = 120;
constexpr float kWheelStep = 90;

Vec2 ClampTo(const Rect& range, Vec2 position) { return glm::clamp(position, range.min, range.max); }

// Gives way less and less, the further it is pulled.
Vec2 Stretched(Vec2 excess) { return excess * kLongestStretch / (glm::abs(excess) + 2 * kLongestStretch); }

}  // namespace

REGISTER_COMPONENT(ScrollView);

void ScrollView::Describe(Description<ScrollView>& d) {
  d.Extends<Element>();
  d.Field("content", &ScrollView::content).Required();
  d.Field("horizontal", &ScrollView::horizontal);
  d.Field("vertical", &ScrollView::vertical);
  d.Field("thumb", &ScrollView::thumb_);
}

RectTransform& ScrollView::viewport() const { return RectTransform::Of(*content->owner().parent()); }

// The anchored positions at which the content covers the viewport. Smaller content is held in place by its pivot.
Rect ScrollView::Range() const {
  const Rect view = viewport().rect();
  const Vec2 scale = content->owner().local_scale();
  const Vec2 corner = Vec2(content->owner().local_position()) + content->rect().min * scale;
  const Vec2 spare = view.size() - content->size() * scale;
  // The position at which the low corners of content and viewport meet, plus the pivot's share of
  // any spare room. For a viewport 300 wide and content of 1000, spare is -700 and the range runs
  // from 700 below this up to it. Content of 200 leaves 100 spare, and both ends are the same.
  const Vec2 at_start = content->anchored_position() + view.min + glm::max(spare, 0.0f) * content->pivot() - corner;
  return {at_start + glm::min(spare, 0.0f), at_start};
}

Vec2 ScrollView::normalized_position() const {
  const auto [min, max] = Range();
  const Vec2 position = content->anchored_position();
  // Runs from max to min, because the content lies furthest right or up when its left or bottom
  // end shows. In a range of -700 to 0, -350 gives 0.5.
  return {InverseLerp(max.x, min.x, position.x), InverseLerp(max.y, min.y, position.y)};
}

void ScrollView::set_normalized_position(Vec2 position) {
  // The range depends on the content's size, so pending layout has to be done first.
  LayOut(content->owner());
  const auto [min, max] = Range();
  content->set_anchored_position(glm::mix(content->anchored_position(), glm::mix(max, min, position), axes()));
  StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  dragging_ = true;
  // Keeps the distance between pointer and content, so the content does not jump to the pointer
  // when the drag starts.
  grip_ = content->anchored_position() - viewport().ScreenToLocal(event.position);
  StopMovement();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  // Disabling the view ends the drag, and later events of the same drag then move nothing.
  if (!dragging_) return;
  const Vec2 wanted = viewport().ScreenToLocal(event.position) + grip_;
  const Vec2 allowed = ClampTo(Range(), wanted);
  // A pull of 120 past the end shows as 120 * 120 / (120 + 240) = 40, and no pull reaches 120.
  content->set_anchored_position(glm::mix(content->anchored_position(), allowed + Stretched(wanted - allowed), axes()));
}

void ScrollView::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollView::OnWheel(float notches) {
  const Vec2 position = content->anchored_position();
  // With both directions on, the wheel moves the content vertically.
  const Vec2 step = (vertical ? Vec2(0, -1) : Vec2(1, 0)) * notches * kWheelStep;
  content->set_anchored_position(glm::mix(position, ClampTo(Range(), position + step), axes()));
  StopMovement();
}

void ScrollView::OnLateStep() {
  const float delta_time = Time::unscaled_delta();
  if (!content || delta_time <= 0) return;
  if (dragging_) {
    // Blends in the latest speed by a share of the frame's time, a quarter at 60 frames a second,
    // so one uneven frame does not decide the throw.
    velocity_ = Lerp(velocity_, (content->anchored_position() - last_position_) / delta_time, delta_time * 15);
  } else {
    Coast(delta_time);
  }
  const Vec2 position = content->anchored_position();
  if (std::exchange(last_position_, position) != position) on_scroll.Fire(normalized_position());
}

void ScrollView::Coast(float delta_time) {
  Vec2 position = content->anchored_position();
  // Content that was only just filled may not have its size yet.
  if (Length((position - ClampTo(Range(), position)) * axes()) > 0.5f) LayOut(content->owner());

  // Worked out again, since the layout above may have changed the content's size.
  const Vec2 allowed = ClampTo(Range(), position);
  for (int axis : {0, 1}) {
    if (axes()[axis] == 0) continue;
    float& speed = velocity_[axis];
    if (std::abs(position[axis] - allowed[axis]) > 0.01f) {
      // The spring takes over the speed of the throw and changes it, so content that coasts past
      // an end is slowed and drawn back without a jolt.
      position[axis] = SmoothDamp(position[axis], allowed[axis], speed, kSpringSeconds, delta_time);
    } else {
      // The power makes the slowing independent of the frame rate: a speed of 1000 is 100 after
      // one second, however many steps that took.
      speed = std::abs(speed) < kRestingSpeed ? 0 : speed * std::pow(kSpeedLeftAfterASecond, delta_time);
      position[axis] += speed * delta_time;
    }
  }
  if (position != content->anchored_position()) content->set_anchored_position(position);
}

void ScrollView::OnDisable() {
  dragging_ = false;
  StopMovement();
}

void ScrollView::PlaceChildren() {
  if (!thumb_ || !content) return;
  const int axis = vertical ? 1 : 0;
  // A viewport of 300 on content of 1000 gives 0.3; scrolled halfway, the thumb spans 0.35 to 0.65
  // of its parent. The floor of 1 avoids dividing by zero for empty content.
  const float shown = Clamp01(viewport().size()[axis] / std::max(content->size()[axis], 1.0f));
  Vec2 min(0);
  Vec2 max(1);
  min[axis] = normalized_position()[axis] * (1 - shown);
  max[axis] = min[axis] + shown;
  thumb_->set_anchor_min(min);
  thumb_->set_anchor_max(max);
  thumb_->owner().SetActive(shown < 1);
}

// The whole rectangle is hit, so a drag can also start in a gap between the items.
bool ScrollView::IsHit(Vec2 local_point) const { return rect_transform().rect().Contains(local_point); }

}  // namespace engine
