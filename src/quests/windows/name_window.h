// Asks for a name, the player's or the cat's. It judges the name a moment after each change and offers the accept
// button only for a good one; the opener decides where the accepted name goes.
#pragma once

#include "ui/window.h"

namespace engine {
class InputField;
class Label;
}  // namespace engine

namespace mochi {

enum class NameCheckResult;

class NameWindow : public ParameterlessWindow {
 public:
  static void Describe(Description<NameWindow>& d);
  // Empty for a good name.
  static std::string MessageFor(NameCheckResult result);

  void SetTitle(std::string title);
  // Judged like typed text.
  void SetDefaultName(std::string name);
  // Only a good name leads out then.
  void DisableCloseFeature();

  bool CanBeClosedByBackground() const override { return !block_close_by_bg_; }

  Event<const std::string&> on_success;  // Just before it closes.
  float validation_delay = 1;

 private:
  void OnInitialize() override;
  void OnTextChanged(const std::string& text);
  Routine ValidateNameRoutine(std::string text);
  Routine FocusWhenShown();
  NameCheckResult Judge(std::string_view text);
  void Accept();

  Link<InputField> name_input_;
  Link<Button> btn_close_;
  Link<Button> btn_accept_;
  Link<Label> tf_btn_accept_;
  Link<Label> tf_title_;
  Link<Label> tf_name_placeholder_;
  Link<Label> tf_check_message_;
  RoutineHandle validate_name_routine_;
  bool block_close_by_bg_ = false;
};

}  // namespace mochi
