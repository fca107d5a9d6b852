/*
 * SetTime spreads the parts of a time over five labels, hiding those the layout does not need.
 * Minutes belong to every layout and are never hidden.
 */
#include "ui/widgets/time_part_view.h"

#include "engine/ui/text/label.h"

namespace mochi {
namespace {

// A hidden field keeps its old text, which is replaced when it is shown again.
void ShowIf(bool shown, Label& field, std::string_view text) {
  field.owner().SetActive(shown);
  if (shown) field.set_text(std::string(text));
}

}  // namespace

REGISTER_COMPONENT(TimePartView);

void TimePartView::Describe(Description<TimePartView>& d) {
  d.Field("hours_field", &TimePartView::hours_field_).Required();
  d.Field("hours_delimiter_field", &TimePartView::hours_delimiter_field_).Required();
  d.Field("minutes_field", &TimePartView::minutes_field_).Required();
  d.Field("minutes_delimiter_field", &TimePartView::minutes_delimiter_field_).Required();
  d.Field("seconds_field", &TimePartView::seconds_field_).Required();
}

void TimePartView::SetTime(const TimeParts& parts, bool show_seconds_with_hours) {
  // Compared with the parts alone, so the caller should keep to one value of
  // show_seconds_with_hours.
  if (parts == previous_value_) return;
  previous_value_ = parts;

  // By default a time with hours shows hours and minutes, and one without hours shows minutes and
  // seconds.
  const bool has_seconds = show_seconds_with_hours || !parts.has_hours();
  ShowIf(parts.has_hours(), *hours_field_, parts.formatted_hours());
  ShowIf(parts.has_hours(), *hours_delimiter_field_, parts.delim);
  minutes_field_->set_text(parts.formatted_minutes());
  ShowIf(has_seconds, *minutes_delimiter_field_, parts.delim);
  ShowIf(has_seconds, *seconds_field_, parts.formatted_seconds());
}

}  // namespace mochi
