// The message box. It works before any config, language or sound exists.
#pragma once

#include "ui/window.h"

namespace engine {
class Label;
}

namespace mochi {

class InfoWindow : public Window {
 public:
  static void Describe(Description<InfoWindow>& d);

  // The texts are shown as they are. A button runs its action and closes the box; a tap on the background, allowed
  // while the cross shows, only closes it. A second message replaces the first, actions and all.
  void Show(std::string title_text, std::string desc, std::string ok_title, bool show_ok_btn = true,
            Callback<> on_ok = nullptr, bool show_close_btn = false, Callback<> on_close_btn = nullptr);

  bool CanBeClosedByBackground() const override { return show_close_button_; }

 private:
  void OnInitialize() override;
  void OnComplete();
  void OnClose();

  Link<Label> title_;
  Link<Label> description_;
  Link<Label> ok_text_;
  Link<Button> ok_button_;
  Link<Button> close_button_;

  Callback<> on_complete_;
  Callback<> on_close_;
  bool show_close_button_ = false;
};

}  // namespace mochi
