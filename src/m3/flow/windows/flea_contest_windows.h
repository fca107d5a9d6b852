// The windows of the flea contest: its announcement, the fleas of one won level, its success and its failure.
#pragma once

#include "ui/window.h"

namespace engine {
class Label;
}

namespace mochi {

// The goal and the time, and a way straight into the next level.
class FleaContestStartWindow : public ParameterWindow<uint32_t, std::string> {
 public:
  static void Describe(Description<FleaContestStartWindow>& d);

  void GoToM3();

 protected:
  void OnShow(uint32_t fleas_collect_goal, std::string duration) override;
};

// Closes at a tap on the background. Its show clip starts the counters.
class FleaCollectAfterM3Window : public ParameterWindow<uint32_t, uint32_t> {
 public:
  static void Describe(Description<FleaCollectAfterM3Window>& d);

  void StartCounters();
  // Steps by one from `start_value` to `end_value`, `delay` seconds apart.
  Routine Counter(Ref<Label> text, int start_value, int end_value, float delay);

 protected:
  void OnShow(uint32_t flea_collected, uint32_t flea_left_to_collect) override;

 private:
  int flea_collected_ = 0;
  int flea_left_to_collect_ = 0;
};

class FleaContestOverWindow : public ParameterWindow<uint32_t> {
 protected:
  void OnShow(uint32_t fleas_goal) override;
};

class FleaContestFailWindow : public ParameterlessWindow {
 protected:
  void OnShow() override;
};

}  // namespace mochi
