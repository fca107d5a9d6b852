// The level's number and what is left of its limit. Each counter shows only on a level with its kind of limit.
#pragma once

#include "ui/view.h"

namespace engine {
class ClipPlayer;
class Label;
}  // namespace engine

namespace mochi {

class LevelLabelView : public View {
  void OnStart() override;
};

class MovesPanel : public View {
 public:
  static void Describe(Description<MovesPanel>& d);

  void UpdateLabel();

 private:
  void OnStart() override;
  void OnStep() override { UpdateLabel(); }

  Link<ClipPlayer> pulse_anim_;
  Link<Label> moves_field_;
  int shown_value_ = -1;
};

class TimePanel : public View {
 public:
  static void Describe(Description<TimePanel>& d);

  void UpdateLabel();
  // Hours are not shown.
  void ShowTime(int seconds);

 private:
  void OnStart() override;
  void OnStep() override { UpdateLabel(); }

  Link<Label> minutes_field_;
  Link<Label> seconds_field_;
  Link<ClipPlayer> pulse_anim_;
  int shown_time_ = -1;
};

}  // namespace mochi
