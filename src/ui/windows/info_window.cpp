/*
 * Shows a message with an optional confirm button and an optional cross, each with an action that
 * Show replaces on each call.
 */
#include "ui/windows/info_window.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"

namespace mochi {

REGISTER_WINDOW(InfoWindow, "windows/info_window");

void InfoWindow::Describe(Description<InfoWindow>& d) {
  d.Field("title", &InfoWindow::title_).Required();
  d.Field("description", &InfoWindow::description_).Required();
  d.Field("ok_text", &InfoWindow::ok_text_).Required();
  d.Field("ok_button", &InfoWindow::ok_button_).Required();
  d.Field("close_button", &InfoWindow::close_button_).Required();
}

void InfoWindow::OnInitialize() {
  ok_button_->on_click.Subscribe(this, &InfoWindow::OnComplete);
  close_button_->on_click.Subscribe(this, &InfoWindow::OnClose);
}

void InfoWindow::Show(std::string title_text, std::string desc, std::string ok_title, bool show_ok_btn,
                      Callback<> on_ok, bool show_close_btn, Callback<> on_close_btn) {
  on_complete_ = std::move(on_ok);
  on_close_ = std::move(on_close_btn);
  // Kept as well as applied below, because CanBeClosedByBackground answers from it.
  show_close_button_ = show_close_btn;
  title_->set_text(std::move(title_text));
  description_->set_text(std::move(desc));
  ok_text_->set_text(std::move(ok_title));
  ok_button_->object()->SetActive(show_ok_btn);
  close_button_->object()->SetActive(show_close_btn);
  // Comes last, so the box opens with its content complete. If it is already visible, this does
  // nothing and the new content simply stands.
  Window::Show();
}

// The action runs before Close, while the box is still visible.
void InfoWindow::OnComplete() {
  on_complete_();
  Close();
}

void InfoWindow::OnClose() {
  on_close_();
  Close();
}

}  // namespace mochi
