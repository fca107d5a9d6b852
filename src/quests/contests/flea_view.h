// The flea on the lives' heart while the flea contest runs. A tap opens a short tip with the fleas left and the time.
#pragma once

#include "ui/view.h"

namespace engine {
class Label;
}

namespace mochi {

class ITimeService;

class FleaView : public View {
 public:
  static void Describe(Description<FleaView>& d);

  // The contest's end, of which the tip shows what is left, never more than `longest`: the contest's length, as a
  // clock set back would make the end look further away than the contest lasts.
  void Setup(uint32_t count, uint32_t end_time, bool need_to_show_time, uint32_t longest = UINT32_MAX);
  // Only while the tip is hidden; the open one keeps its text and its timer.
  void ShowHint(const std::string& text);
  void OnTap();

  bool IsHintShown() const;
  uint32_t fleas_left() const { return fleas_left_; }
  // Never below 0, also once the end has passed, nor above the contest's length, also for a clock set back.
  uint32_t SecondsLeft() const;

 private:
  void OnStart() override;
  void OnStep() override;

  Link<SceneObject> hint_;
  Link<Button> btn_flea_tip_;
  Link<Label> flea_left_;
  Link<Label> timer_tf_;
  int hint_duration_ = 2;
  uint32_t fleas_left_ = 0;
  uint32_t end_time_ = 0;
  uint32_t longest_ = UINT32_MAX;
  Ref<ITimeService> clock_;
  float hint_timer_ = 0;
  bool need_to_show_time_ = false;
};

}  // namespace mochi
