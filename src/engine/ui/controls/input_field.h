// A text that the player types. A press gives it the keyboard; Enter, or a press elsewhere, takes it away.
#pragma once

#include <string>

#include "engine/input/input.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/text/label.h"

namespace engine {

class InputField : public Control {
 public:
  static void Describe(Description<InputField>& d);

  // Unset when no field has the keyboard.
  static Ref<InputField> focused();

  InputField() { dip = 0; }

  const std::string& text() const { return text_; }
  // Drops what could not be typed, cuts it to the limit, and fires on_change when that is a change.
  void set_text(std::string_view text);

  bool has_focus() const { return focused() == this; }
  void Focus();
  void Blur();

  void OnCreate() override;
  void OnDisable() override;
  void OnStep() override;
  void OnPointerDown(const PointerEvent& event) override;
  void PlaceChildren() override;
  // While it has the keyboard its caret blinks, and it asks for layout in every frame.
  bool LaidOutOnRequest() const override { return true; }

  int character_limit = 0;  // 0 for none.
  bool multiline = false;   // Enter then starts a new line.
  Event<const std::string&> on_change;
  Event<const std::string&> on_submit;    // Enter.
  Event<const std::string&> on_end_edit;  // It lost the keyboard.

 private:
  void Handle(Key key);
  void Submit();
  void Replace(size_t from, size_t to, std::string_view insertion);
  void MoveCaret(size_t offset);
  void ShowText();

  std::string text_;
  LayoutInput<size_t> caret_offset_{this, 0};  // In bytes.
  double caret_moved_at_ = 0;
  LayoutInput<Link<Label>> label_{this, nullptr};
  Link<SceneObject> placeholder_;
  LayoutInput<Link<RectTransform>> caret_{this, nullptr};  // A child of the label.
  std::vector<MethodCall> change_calls_;
  std::vector<MethodCall> submit_calls_;
};

}  // namespace engine
