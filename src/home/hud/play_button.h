// The button that starts the next level. Left alone for a while, it calls for attention.
#pragma once

#include "core/prelude.h"

namespace engine {
class Button;
class ClipPlayer;
class Graphic;
class Label;
class TextStyle;
}  // namespace engine

namespace mochi {

class PlayButton : public Component {
 public:
  static void Describe(Description<PlayButton>& d);

  // An inactive one takes no clicks, and does not call for attention.
  void SetActive(bool active);
  // From now on, and a press no longer stops it.
  void StartAnimation() { delay_ = 0; }
  Ref<Button> GetButton() const { return button_; }

 private:
  void OnCreate() override;
  void OnStep() override;

  void UpdateAttention();
  void StopAttention();
  void UpdateLevel();
  void OnClick();
  Routine ShowStartWindow();

  float animation_delay_ = 15;
  float tutorial_animation_delay_ = 3;
  Link<SceneObject> view_;
  Link<Graphic> normal_skin_;
  Link<Graphic> hard_skin_;
  Link<ClipPlayer> animation_;
  Link<Label> tf_level_;
  Link<Button> button_;
  Ref<TextStyle> font_;
  Ref<TextStyle> hard_level_font_;

  std::optional<uint32_t> shown_level_;
  float time_ = 0;
  float delay_ = 0;
  bool show_window_running_ = false;
};

}  // namespace mochi
