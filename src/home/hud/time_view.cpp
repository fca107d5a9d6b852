/*
 * Shows the remaining time as text, and switches font and panel when it crosses the warning limit.
 */
#include "home/hud/time_view.h"

#include "engine/ui/text/label.h"
#include "ui/text/time_util.h"

namespace mochi {

REGISTER_COMPONENT(TimeView);

void TimeView::Describe(Description<TimeView>& d) {
  d.Field("font", &TimeView::font_);
  d.Field("warning_font", &TimeView::warning_font_);
}

void TimeView::UpdateTime(uint32_t time) {
  // The limit itself is not yet a warning: 3600 is normal, 3599 warns. Styles are touched only on
  // a crossing, so OnCreate applies the first one.
  const bool is_warning = time < WARNING_TIME;
  if (std::exchange(is_warning_, is_warning) != is_warning) ApplyStyle();
  SetChildText("text", TimeUtil::FormatTime(time, /*always_show_seconds=*/false, /*blink=*/true));
}

void TimeView::ApplyStyle() {
  GetChild<Label>("text")->style = is_warning_ ? warning_font_ : font_;
  GetChild("panel")->SetActive(!is_warning_);
  GetChild("warning_panel")->SetActive(is_warning_);
}

}  // namespace mochi
