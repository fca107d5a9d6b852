/*
 * On start, the base class passes the area in pixels to ApplySafeArea, and the subclass turns it
 * into anchors or into a scale.
 */
#include "ui/widgets/safe_area.h"

#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

namespace mochi {

REGISTER_COMPONENT(IOSSafeAreaAnchorAdapter);
REGISTER_COMPONENT(IOSSafeAreaScaleAdapter);

void IOSSafeAreaAdapter::Describe(Description<IOSSafeAreaAdapter>& d) {
  d.Field("panel", &IOSSafeAreaAdapter::panel_).Required();
  d.Shorthand("panel");
}

Rect IOSSafeAreaAdapter::GetSafeArea() { return {{0, 0}, Screen::size()}; }

void IOSSafeAreaAnchorAdapter::ApplySafeArea(const Rect& area) {
  safe_area_ = {area.min / Screen::size(), area.max / Screen::size()};
  panel_->set_anchor_min(safe_area_.min);
  panel_->set_anchor_max(safe_area_.max);
}

bool IOSSafeAreaAnchorAdapter::HaveSafeArea() const { return !Approximately(safe_area_.size(), Vec2(1)); }

void IOSSafeAreaAnchorAdapter::ApplyBackgroundTransform(const Ref<RectTransform>& background) const {
  // Until ApplySafeArea has stored a smaller area, the background is left untouched.
  if (!HaveSafeArea()) return;
  // Undoes the panel's anchors. For an area from 0.1 to 0.9, of size 0.8, the child gets -0.125
  // and 1.125, which land on 0 and 1 of the screen.
  background->set_anchor_min(-safe_area_.min / safe_area_.size());
  background->set_anchor_max((1.0f - safe_area_.min) / safe_area_.size());
}

void IOSSafeAreaScaleAdapter::ApplySafeArea(const Rect& area) {
  // The smaller ratio wins, so both sides fit: 0.9 and 0.8 give 0.8.
  const float scale = std::min(area.width() / Screen::width(), area.height() / Screen::height());
  panel_->owner().set_local_scale({scale, scale, 0});
}

}  // namespace mochi
