/*
 * Decides whether a control may be operated, and shows its press as a dip and a shade. A press or
 * release stores the depth reached and the time, and the look is worked out from these two
 * whenever it is asked for, so no step has to advance the animation.
 */
#include "engine/ui/controls/control.h"

#include "engine/reflect/describe.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas_group.h"

namespace engine {
namespace {

constexpr float kPressSeconds = 0.05f;
constexpr float kReleaseSeconds = 0.28f;
constexpr float kLeastDepth = 0.7f;  // Even the briefest tap is seen to spring back from here.
constexpr float kPressedShade = 0.07f;
constexpr float kGreyedSaturation = 0.1f;

}  // namespace

void Control::Describe(Description<Control>& d) {
  d.Extends<Element>();
  d.Field("interactable", &Control::interactable_);
  d.Field("dip", &Control::dip);
  d.Field("greys_out", &Control::greys_out);
  d.Field("target_graphic", &Control::target_graphic);
}

// The walk starts at the control's own object, so a group beside it counts as well; a disabled
// group is passed over.
bool Control::IsUsable() const {
  if (!interactable_ || !is_active_and_enabled()) return false;
  for (Ref<SceneObject> above = object(); above; above = above->parent()) {
    const Ref<CanvasGroup> group = above->GetComponent<CanvasGroup>();
    if (group && group->enabled() && !group->interactable) return false;
  }
  return true;
}

void Control::OnPointerDown(const PointerEvent&) { SetPressed(IsUsable()); }
void Control::OnPointerUp(const PointerEvent&) { SetPressed(false); }

void Control::OnDisable() {
  // Set directly, not through SetPressed, which would leave a spring back from the least depth to
  // be seen.
  pressed_ = false;
  depth_at_change_ = 0;
}

void Control::SetPressed(bool pressed) {
  if (pressed == pressed_) return;
  // Taken before the time and the flag change, since PressDepth reads both. A new press thus goes
  // on from wherever the spring back had got to.
  depth_at_change_ = pressed ? PressDepth() : std::max(PressDepth(), kLeastDepth);
  changed_at_ = Time::precise_unscaled_time();
  pressed_ = pressed;
}

// 1 when fully pressed. On release it swings a little past 0.
float Control::PressDepth() const {
  const auto elapsed = static_cast<float>(Time::precise_unscaled_time() - changed_at_);
  if (pressed_) return Lerp(depth_at_change_, 1, elapsed / kPressSeconds);
  const float progress = Clamp01(elapsed / kReleaseSeconds);
  // The cosine crosses 0 at a third of the way; at two thirds it is -1, which gives -1/3 of the
  // starting depth, and the fading factor ends it at 0.
  return depth_at_change_ * (1 - progress) * std::cos(progress * 1.5f * kPi);
}

void Control::Affect(Look& look) const {
  if (!interactable_ && greys_out) look.saturation *= kGreyedSaturation;
  const float depth = PressDepth();
  if (depth == 0 || dip == 0) return;

  const float scale = 1 - dip * depth;
  const Vec3 middle = owner().TransformPoint({rect_transform().rect().center(), 0});
  // Shifting by middle * (1 - scale) keeps the middle in place while the rest shrinks towards it.
  look.nudge *= Compose(middle * (1 - scale), Quat(), Vec3(scale));
  look.tint = look.tint * (kWhite * (1 - kPressedShade * Clamp01(depth))).WithAlpha(1);
}

bool Control::IsHit(Vec2 local_point) const {
  return rect_transform().rect().Contains(local_point) && !GetComponent<Graphic>();
}

}  // namespace engine
