// The board's spacing and a few other numbers that the level's scene sets.
#pragma once

#include <string>

#include "core/prelude.h"
#include "m3/flow/hud/combo_feedback.h"

namespace mochi {

class ProjectParameters : public Component {
 public:
  static void Describe(Description<ProjectParameters>& d);

  // The latest to wake. It stays readable after its scene has gone.
  [[clang::no_destroy]] static inline Ref<ProjectParameters> main;

  // Between the centres of neighbouring cells.
  float slot_pitch() const { return slot_offset + slot_gap; }

  int32_t refilling_time = 30;
  int32_t lifes_limit = 5;
  int32_t dailyreward_hour = 10;
  float slot_offset = 0.7f;
  float slot_gap = 0.08f;
  std::string ios_AppID;
  std::vector<ComboFeedback::Feedback> feedbacks;

 private:
  void OnCreate() override { main = this; }
};

}  // namespace mochi
