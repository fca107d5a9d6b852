// Full-screen windows that tell a story, a page for each click. Fill one by chaining, then show it:
//
//   G::windows->GetOrCreateWindow<StartGrannyWindow>()->ShowCats(true).WithText(conf->strings).Show();
#pragma once

#include "engine/input/pointer_event.h"
#include "ui/window.h"

namespace engine {
class Image;
class Label;
class Sprite;
}  // namespace engine

namespace mochi {

struct ConfLocalizedString;

class ClickableTextWindow : public Window, public IPointerClickHandler {
 public:
  static void Describe(Description<ClickableTextWindow>& d);

  ClickableTextWindow& WithText(const std::vector<ConfLocalizedString>& text);
  void ReleaseOnTextEndsEvent() { on_text_ends.Clear(); }

  bool NeedShowBackground() const override { return false; }
  void OnPointerClick(const PointerEvent& event) override;

  Event<> on_pointer_click;
  Event<> on_text_ends;  // When the last page is clicked away, just before it closes.

 protected:
  void OnCreate() override;

 private:
  void OnDestroy() override { ReleaseOnTextEndsEvent(); }
  void ShowCurrentText();

  Link<Label> text_field_;
  Link<Label> skip_text_;
  Link<RectTransform> background_;  // A picture that ignores the safe area.
  std::vector<std::string> texts_;
  size_t shown_text_index_ = 0;
};

class CityWindow : public ClickableTextWindow {};
class FreeMochisWindow : public CityWindow {};
class MochisShelterWindow : public ClickableTextWindow {};
class InRoomGrannyWindow : public ClickableTextWindow {};

// The paper is printed in the language that holds when the window is made.
class NewspapersWindow : public ClickableTextWindow {
 public:
  static void Describe(Description<NewspapersWindow>& d);

 private:
  void OnCreate() override;

  Link<Image> background_image_;
  Ref<Sprite> english_newspaper_;
  Ref<Sprite> russian_newspaper_;
};

class StartGrannyWindow : public ClickableTextWindow {
 public:
  static void Describe(Description<StartGrannyWindow>& d);

  StartGrannyWindow& SetHomeImageVisible();
  StartGrannyWindow& SetHomeImageInvisible();
  StartGrannyWindow& ShowCats(bool show);

 private:
  Link<SceneObject> granny_with_cats_;
  Link<SceneObject> granny_without_cats_;
  Link<SceneObject> home_background_;
};

class GrannyLetterWindow : public ClickableTextWindow {
 public:
  static constexpr float TEXT_POSITION_WITHOUT_NOTEPAD = -300;

  static void Describe(Description<GrannyLetterWindow>& d);

  GrannyLetterWindow& WithoutNotepad();
  bool NeedShowBackground() const override { return true; }

 private:
  void OnCreate() override;

  Link<Button> close_button_;
  Link<Image> notepad_;
  Link<RectTransform> text_transform_;
};

}  // namespace mochi
