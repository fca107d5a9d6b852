/*
 * ProgressBar redraws when its progress is set, while CircleBar copies its public field to the
 * image in every step, as nothing tells it of a change.
 */
#include "ui/widgets/progress_bars.h"

#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"

namespace mochi {

REGISTER_COMPONENT(ProgressBar);
REGISTER_COMPONENT(CircleBar);

void ProgressBar::Describe(Description<ProgressBar>& d) {
  d.Field("bar", &ProgressBar::bar_).Required();
  d.Field("particles", &ProgressBar::particles_);
}

void ProgressBar::set_progress(float progress) {
  progress_ = progress;
  ApplyProgressChange();
}

void ProgressBar::ApplyProgressChange() {
  // progress_ itself stays unclamped, so the getter returns what was set.
  bar_->fill_amount = Clamp01(progress_);
  if (!particles_) return;
  Vec3 place = particles_->local_position();
  // Measured from the middle of the bar: at a width of 200, a fill of 0.75 puts the marker at x =
  // 50.
  place.x = RectTransform::Of(bar_->owner()).size().x * (bar_->fill_amount - 0.5f);
  particles_->set_local_position(place);
}

void CircleBar::Describe(Description<CircleBar>& d) {
  d.Field("circle", &CircleBar::circle_).Required();
  d.Field("progress", &CircleBar::progress);
}

void CircleBar::OnStep() {
  circle_->fill = Image::Fill::Radial;
  circle_->fill_amount = progress;
}

}  // namespace mochi
