// Praises a move that set off a long cascade.
#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
// Declares a component that watches the session while it is enabled and drops its routines when
// disabled, with the pair of text and sound that makes up one praise.
class ClipPlayer;
class Label;
}  // namespace engine

namespace mochi {

class ComboFeedback : public Component {
 public:
  struct Feedback {
    static void Describe(Description<Feedback>& d);

    // Goes through L::T before it is shown.
    std::string text;
    std::string audioClipName;
  };

  // The least number that earns a praise.
  static constexpr int MATCHES_FOR_FEEDBACK = 3;
  [[clang::no_destroy]] static inline Link<ComboFeedback> main;

 private:
  void OnCreate() override;
  void OnEnable() override { StartRoutine(PlayRoutine()); }
  void OnDisable() override { StopAllRoutines(); }
  Routine PlayRoutine();
  Routine Praise(Feedback feedback);
  void SetShown(bool shown);

  Link<Label> text_;
  Link<ClipPlayer> anim_;
  Link<SceneObject> purrfect_glow_fx_;
};

}  // namespace mochi
