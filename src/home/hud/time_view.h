// A countdown that turns to a warning in its last hour.
#pragma once

#include "ui/view.h"

namespace engine {
class TextStyle;
}

namespace mochi {

class TimeView : public View {
 public:
  static constexpr uint32_t WARNING_TIME = 3600;

  static void Describe(Description<TimeView>& d);

  void UpdateTime(uint32_t time);

 private:
  void OnCreate() override { ApplyStyle(); }
  void ApplyStyle();

  bool is_warning_ = false;
  Ref<TextStyle> font_;
  Ref<TextStyle> warning_font_;
};

}  // namespace mochi
