/*
 * Lets the player edit a text with the keyboard, which one shared link grants to a single field at
 * a time. OnStep takes the keystrokes while the field has focus; typing, deleting and set_text all
 * end in Replace, which filters the insertion, moves the caret and tells the label and the
 * listeners. The caret is a byte offset that moves by whole characters, and layout places and
 * blinks it.
 */
#include "engine/ui/controls/input_field.h"

#include "engine/base/immortal.h"
#include "engine/input/pointer.h"
#include "engine/reflect/describe.h"
#include "engine/scene/time.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/utf8.h"

namespace engine {
namespace {

constexpr double kBlinkSeconds = 1;
constexpr float kCaretHeight = 1.15f;

Link<InputField>& Keyboard() { return Immortal<Link<InputField>>(); }

// Splits all that stands before the offset, so a character of several bytes is stepped over whole:
// in "aé" from 3 back to 1. At 0 it stays, and Backspace there removes nothing.
size_t StepBack(std::string_view text, size_t offset) {
  const std::vector<Character> before = SplitCharacters(text.substr(0, offset));
  return before.empty() ? 0 : before.back().offset;
}

size_t StepOn(std::string_view text, size_t offset) {
  const std::vector<Character> after = SplitCharacters(text.substr(offset));
  return after.empty() ? offset : offset + after.front().bytes.size();
}

}  // namespace

REGISTER_COMPONENT(InputField);

void InputField::Describe(Description<InputField>& d) {
  d.Extends<Control>();
  d.Field("text", &InputField::text_);
  d.Field("limit", &InputField::character_limit);
  d.Field("multiline", &InputField::multiline);
  d.Field("label", &InputField::label_).Required();
  d.Field("placeholder", &InputField::placeholder_);
  d.Field("caret", &InputField::caret_);
  d.Field("on_change", &InputField::change_calls_);
  d.Field("on_submit", &InputField::submit_calls_);
}

Ref<InputField> InputField::focused() { return Keyboard().get(); }

void InputField::set_text(std::string_view text) { Replace(0, text_.size(), text); }

// A field that has focus already returns at once, so its caret is not sent to the end. The other
// field is blurred first, and its on_end_edit fires while no field has the keyboard.
void InputField::Focus() {
  if (has_focus() || !IsUsable()) return;
  if (const Ref<InputField> other = focused()) other->Blur();
  Keyboard() = this;
  MoveCaret(text_.size());
}

void InputField::Blur() {
  if (!has_focus()) return;
  // Let go before the event fires, so a listener that calls Blur again finds nothing to do. The
  // layout asked for next is what hides the caret.
  Keyboard() = nullptr;
  AskForLayout();
  on_end_edit.Fire(std::string(text_));
}

void InputField::OnCreate() {
  Control::OnCreate();
  ShowText();
}

void InputField::OnDisable() {
  Control::OnDisable();
  Blur();
}

void InputField::OnStep() {
  if (!has_focus()) return;
  const Link<SceneObject>& pressed = Pointer::current().press_hit.object;
  // Focus stamps the caret's time, so equal times mean that the caret was set at this same moment;
  // a press elsewhere then does not take the keyboard straight back.
  const bool just_focused = caret_moved_at_ == Time::precise_unscaled_time();
  if (!IsUsable() || (Input::WentDown() && !just_focused && !(pressed && pressed->IsWithin(owner())))) Blur();

  for (const Keystroke& stroke : Input::keystrokes()) {
    // Asked again for each stroke, because Enter or a listener can end the focus midway; the
    // remaining strokes are then dropped.
    if (!has_focus()) return;
    if (stroke.key == Key::None) Replace(caret_offset_, caret_offset_, stroke.text);
    Handle(stroke.key);
  }
}

void InputField::Handle(Key key) {
  const size_t caret = caret_offset_;
  switch (key) {
    case Key::Backspace: return Replace(StepBack(text_, caret), caret, "");
    case Key::Delete: return Replace(caret, StepOn(text_, caret), "");
    case Key::Left: return MoveCaret(StepBack(text_, caret));
    case Key::Right: return MoveCaret(StepOn(text_, caret));
    case Key::Home: return MoveCaret(0);
    case Key::End: return MoveCaret(text_.size());
    case Key::Enter: return multiline ? Replace(caret, caret, "\n") : Submit();
    default: return;
  }
}

void InputField::Submit() {
  // Copied before Blur, whose on_end_edit listeners may change the text; the submit listeners
  // still hear what was entered.
  const std::string text = text_;
  Blur();
  for (const MethodCall& call : submit_calls_) call(text);
  on_submit.Fire(text);
}

void InputField::Replace(size_t from, size_t to, std::string_view insertion) {
  std::string text = text_.substr(0, from);
  const std::string tail = text_.substr(to);
  // The count starts with what is kept on both sides. With a limit of 5 and "abcd" kept, inserting
  // "xyz" admits x at 4 and refuses y at 5.
  auto count = std::ssize(SplitCharacters(text + tail));
  for (const Character& character : SplitCharacters(insertion)) {
    const bool allowed =
        character.is_control() ? multiline && character.is_line_break() : character.first != Character::kInvalid;
    if (allowed && (character_limit <= 0 || count++ < character_limit)) text += character.bytes;
  }
  // The tail is not yet added, so this size is the offset just behind the insertion.
  MoveCaret(text.size());
  text += tail;
  // Stores the new text and compares the old one with it. The listeners are given the local copy,
  // so each hears this change even if an earlier one sets the text again.
  if (std::exchange(text_, text) == text) return;
  ShowText();
  for (const MethodCall& call : change_calls_) call(text);
  on_change.Fire(text);
}

void InputField::MoveCaret(size_t offset) {
  caret_offset_ = offset;
  caret_moved_at_ = Time::precise_unscaled_time();
  AskForLayout();  // The caret shows again from the start of its blink.
}

void InputField::ShowText() {
  if (placeholder_) placeholder_->SetActive(text_.empty());
  if (!label_) return;
  label_->rich = false;
  label_->wrap = multiline;
  label_->set_text(text_);
}

// Does not pass the press on to Control, so the field never counts as pressed. Focus puts the
// caret at the end, and the press then moves it to the nearest character.
void InputField::OnPointerDown(const PointerEvent& event) {
  Focus();
  if (!has_focus() || !label_) return;
  MoveCaret(std::min(label_->OffsetNear(label_->rect_transform().ScreenToLocal(event.position)), text_.size()));
}

void InputField::PlaceChildren() {
  if (!caret_ || !label_) return;
  // The caret shows for the first 0.6 of each second: 2.3 seconds after a move the phase is 0.3
  // and it is shown, at 2.7 it is hidden.
  const double phase = std::fmod(Time::precise_unscaled_time() - caret_moved_at_, kBlinkSeconds);
  caret_->owner().SetActive(has_focus() && phase < kBlinkSeconds * 0.6);
  if (!has_focus()) return;
  caret_->set_size({caret_->size().x, label_->layout().font_size * kCaretHeight});
  caret_->MoveTo(label_->PointOf(caret_offset_) - caret_->size() / 2.0f);
  AskForLayout();  // It blinks.
}

}  // namespace engine
