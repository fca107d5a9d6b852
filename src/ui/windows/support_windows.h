// The windows that lead out of the game, to the addresses in "@config/social".
#pragma once

#include "ui/window.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace mochi {

// Opens a mail to support, with the player's words and the state of the device and the game. Its button is greyed out
// until there are words to send.
class ReportWindow : public ParameterlessWindow {
 public:
  static void Describe(Description<ReportWindow>& d);
  // A space becomes "%20", as mail programs leave a "+" as it is.
  static std::string StringToURL(std::string_view text);

  int ZOrder() const override { return -1010; }

 protected:
  void OnInitialize() override;

 private:
  void ConfirmButtonClickHandler();
  void UpdateSendButton(const std::string& text);
  std::string ComposeBody() const;

  Link<InputField> text_field_;
  Link<Button> send_button_;
};

class CommunityWindow : public ParameterlessWindow {
 public:
  static void Describe(Description<CommunityWindow>& d);

  int ZOrder() const override { return -1010; }

 private:
  void ConfirmButtonClickHandler();
};

}  // namespace mochi
