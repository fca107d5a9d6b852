// A countdown with a label for each part and each colon, so that its digits keep their places.
#pragma once

#include "core/prelude.h"
#include "ui/text/time_util.h"

namespace engine {
class Label;
}

namespace mochi {

class TimePartView : public Component {
 public:
  static void Describe(Description<TimePartView>& d);

  // Cheap to call in every frame: it draws only a changed value, and so not a first value of zero. Days are not shown.
  void SetTime(const TimeParts& parts, bool show_seconds_with_hours = false);

 private:
  Link<Label> hours_field_;
  Link<Label> hours_delimiter_field_;
  Link<Label> minutes_field_;
  Link<Label> minutes_delimiter_field_;
  Link<Label> seconds_field_;
  TimeParts previous_value_;
};

}  // namespace mochi
