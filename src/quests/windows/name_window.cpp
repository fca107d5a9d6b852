/*
 * Runs the dialog in which a name is typed, checked and handed over. Each change of the text
 * restarts a delayed check, and Judge sets the message and the accept button from its result.
 * Pressing accept judges the current text once more before listeners receive it and the window
 * closes.
 */
#include "quests/windows/name_window.h"

#include "app/save/player.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text/label.h"
#include "ui/text/l.h"

namespace mochi {

REGISTER_WINDOW(NameWindow, "windows/tutorial/name_window/name_window");

void NameWindow::Describe(Description<NameWindow>& d) {
  d.Extends<Window>();
  d.Field("name_input", &NameWindow::name_input_).Required();
  d.Field("btn_close", &NameWindow::btn_close_).Required();
  d.Field("btn_accept", &NameWindow::btn_accept_).Required();
  d.Field("tf_btn_accept", &NameWindow::tf_btn_accept_).Required();
  d.Field("tf_title", &NameWindow::tf_title_).Required();
  d.Field("tf_name_placeholder", &NameWindow::tf_name_placeholder_).Required();
  d.Field("tf_check_message", &NameWindow::tf_check_message_).Required();
  d.Field("validation_delay", &NameWindow::validation_delay);
}

std::string NameWindow::MessageFor(NameCheckResult result) {
  switch (result) {
    case NameCheckResult::SUCCESS: return "";
    case NameCheckResult::TOO_SHORT: return L::T("Name should be longer than {0} symbols", Player::MIN_WIDTH);
    case NameCheckResult::TOO_LONG: return L::T("Name shouldn't be longer than {0} symbols", Player::MAX_WIDTH);
    case NameCheckResult::FORBIDDEN_SYMBOLS:
      return L::T("Name contains forbidden symbols, only letters and numbers allowed");
  }
  // Reached by a value that none of the cases names.
  return "";
}

void NameWindow::OnInitialize() {
  // Only a negative delay falls back to 1 second; zero is kept.
  if (validation_delay < 0) validation_delay = 1;
  btn_close_->on_click.Subscribe(this, &NameWindow::Close);
  btn_accept_->on_click.Subscribe(this, &NameWindow::Accept);
  tf_name_placeholder_->set_text(L::T("Enter your name..."));
  tf_btn_accept_->set_text(L::T("Accept"));
  // Stays hidden until Judge approves a name, so the window does not open with a button for an
  // empty field.
  btn_accept_->owner().SetActive(false);
  tf_check_message_->owner().SetActive(false);
  name_input_->on_change.Subscribe(this, &NameWindow::OnTextChanged);
  StartRoutine(FocusWhenShown());
}

void NameWindow::SetTitle(std::string title) { tf_title_->set_text(std::move(title)); }

void NameWindow::SetDefaultName(std::string name) { name_input_->set_text(name); }

// Both ways out have to be shut, the close button and the tap on the background.
void NameWindow::DisableCloseFeature() {
  btn_close_->owner().SetActive(false);
  block_close_by_bg_ = true;
}

Routine NameWindow::FocusWhenShown() {
  co_await WaitUntil([this] { return IsWindowStay(); });
  name_input_->Focus();
}

void NameWindow::OnTextChanged(const std::string& text) {
  // Only the latest text gets judged: when "A", "An" and "Ann" follow quickly, the first two
  // checks are dropped and "Ann" is judged one delay after the last change.
  validate_name_routine_.Stop();
  validate_name_routine_ = StartRoutine(ValidateNameRoutine(text));
}

// The text is taken by value because the routine outlives the call, and a reference to the event's
// argument could dangle during the wait.
Routine NameWindow::ValidateNameRoutine(std::string text) {
  co_await WaitSeconds(validation_delay, TimeMode::Unscaled);
  Judge(text);
}

NameCheckResult NameWindow::Judge(std::string_view text) {
  const NameCheckResult result = Player::CheckName(text);
  const bool ok = result == NameCheckResult::SUCCESS;
  tf_check_message_->set_text(MessageFor(result));
  tf_check_message_->owner().SetActive(!ok);
  btn_accept_->owner().SetActive(ok);
  return result;
}

void NameWindow::Accept() {
  const std::string text = name_input_->text();
  // The button may still show for an earlier good name while the check of a newer text waits out
  // its delay, so the text is judged again here.
  if (Judge(text) != NameCheckResult::SUCCESS) return;
  on_success.Fire(text);
  Close();
}

}  // namespace mochi
