// The signed-in account belongs to another saved game, and the player must say which of the two to keep.
#pragma once

#include "ui/window.h"

namespace engine {
class Label;
}

namespace mochi {

class WorldRecoverWindow : public ParameterlessWindow {
 public:
  static void Describe(Description<WorldRecoverWindow>& d);

  int ZOrder() const override { return -1000; }
  bool CanBeClosedByBackground() const override { return false; }

  Event<> OnRecover;
  Event<> OnRewrite;

 private:
  void OnInitialize() override;
  void RecoverClickHandler();
  void RewriteClickHandler();

  Link<Button> btn_recover_;
  Link<Button> btn_rewrite_;
  Link<Label> tf_recover_;
  Link<Label> tf_rewrite_;
  Link<Label> tf_title_;
  Link<Label> tf_description_;
};

}  // namespace mochi
