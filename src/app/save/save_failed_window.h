// The disk will not take the saved game: the player is told why and what to do, once for each run of failed writes
// (see SaveFailedWatch).
// The game plays on, and the preferences keep trying; the next write that holds stores all that was played meanwhile.
#pragma once

#include "ui/window.h"

namespace engine {
class Label;
}

namespace mochi {

class SaveFailedWindow : public ParameterWindow<int> {
 public:
  static void Describe(Description<SaveFailedWindow>& d);

  // What the player is told of a failure with this errno.
  static std::string Explanation(int error);

  // It goes when the player closes it or the game is saved again, whatever opens after it.
  bool ClosesWithStack() const override { return false; }

 private:
  using ParameterWindow::OnShow;
  void OnShow(int error) override;

  Link<Label> tf_description_;
};

}  // namespace mochi
