/*
 * Tells a story a page at a time. WithText turns the localized strings into plain pages,
 * ShowCurrentText puts the page at shown_text_index_ into the label, and each click moves that
 * index on until it passes the last page, which ends the story and closes the window. The setters
 * return the window itself, so that calls can be chained before it is shown. The derived windows
 * change the pictures or the layout around the text and leave the paging alone.
 */
#include "ui/windows/story_windows.h"

#include "config/conf_base.h"
#include "engine/render/sprite.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "ui/text/l.h"
#include "ui/widgets/safe_area.h"

namespace mochi {

REGISTER_WINDOW(CityWindow, "windows/introduce_scene/city_window");
REGISTER_WINDOW(FreeMochisWindow, "windows/free_mochis_window");
REGISTER_WINDOW(MochisShelterWindow, "windows/mochis_shelter/mochis_shelter_window");
REGISTER_WINDOW(NewspapersWindow, "windows/introduce_scene/newspapers_window");
REGISTER_WINDOW(InRoomGrannyWindow, "windows/granny/in_room_granny_message");
REGISTER_WINDOW(StartGrannyWindow, "windows/granny/start_granny_message");
REGISTER_WINDOW(GrannyLetterWindow, "windows/granny/granny_letter_window");
REGISTER_COMPONENT(ClickableTextWindow);

void ClickableTextWindow::Describe(Description<ClickableTextWindow>& d) {
  d.Extends<Window>();
  d.Field("text_field", &ClickableTextWindow::text_field_).Required();
  d.Field("skip_text", &ClickableTextWindow::skip_text_).Required();
  // Optional, unlike the two labels, so OnCreate checks it before use.
  d.Field("background", &ClickableTextWindow::background_);
  // For the test bot, which taps through the story by message.
  d.Method("TurnPage", [](ClickableTextWindow& window) { window.OnPointerClick({}); });
}

void ClickableTextWindow::OnCreate() {
  skip_text_->set_text(L::T("tap to continue"));
  const auto safe_area = GetComponentInParent<IOSSafeAreaAnchorAdapter>();
  // Needs both a safe area above this window and a background to fit; if either is absent the
  // layout stays as it is.
  if (safe_area && background_) safe_area->ApplyBackgroundTransform(background_);
}

// The strings are read here, so a later change of language does not reach pages already stored. An
// empty list leaves the label's text alone, and the first click then ends the story.
ClickableTextWindow& ClickableTextWindow::WithText(const std::vector<ConfLocalizedString>& text) {
  texts_.clear();
  for (const ConfLocalizedString& page : text) texts_.push_back(page.str());
  ShowCurrentText();
  return *this;
}

void ClickableTextWindow::ShowCurrentText() {
  if (shown_text_index_ < texts_.size()) text_field_->set_text(texts_[shown_text_index_]);
}

void ClickableTextWindow::OnPointerClick(const PointerEvent& event) {
  on_pointer_click.Fire();
  // With three pages, the first two clicks bring up pages two and three, and the third click ends
  // the story. The click sound belongs to turning a page, so the last click does not play it here.
  if (++shown_text_index_ < texts_.size()) {
    PlaySound("ui_click");
    ShowCurrentText();
  } else {
    // Must come before Close, as OnDestroy clears the subscribers of this event.
    on_text_ends.Fire();
    Close();
  }
}

void NewspapersWindow::Describe(Description<NewspapersWindow>& d) {
  d.Extends<ClickableTextWindow>();
  d.Field("background_image", &NewspapersWindow::background_image_).Required();
  d.Field("english_newspaper", &NewspapersWindow::english_newspaper_).Required();
  d.Field("russian_newspaper", &NewspapersWindow::russian_newspaper_).Required();
}

void NewspapersWindow::OnCreate() {
  // Every language but Russian gets the English paper.
  background_image_->sprite = L::language() == EnumLanguage::ru ? russian_newspaper_ : english_newspaper_;
  ClickableTextWindow::OnCreate();
}

void StartGrannyWindow::Describe(Description<StartGrannyWindow>& d) {
  d.Extends<ClickableTextWindow>();
  d.Field("granny_with_cats", &StartGrannyWindow::granny_with_cats_).Required();
  d.Field("granny_without_cats", &StartGrannyWindow::granny_without_cats_).Required();
  d.Field("home_background", &StartGrannyWindow::home_background_).Required();
}

StartGrannyWindow& StartGrannyWindow::SetHomeImageVisible() {
  home_background_->SetActive(true);
  return *this;
}

StartGrannyWindow& StartGrannyWindow::SetHomeImageInvisible() {
  home_background_->SetActive(false);
  return *this;
}

// Just one of the two pictures is active after this, whatever the template had switched on.
StartGrannyWindow& StartGrannyWindow::ShowCats(bool show) {
  granny_with_cats_->SetActive(show);
  granny_without_cats_->SetActive(!show);
  return *this;
}

void GrannyLetterWindow::Describe(Description<GrannyLetterWindow>& d) {
  d.Extends<ClickableTextWindow>();
  // Its click goes straight to Window::Close, so it skips the pages that are left and does not
  // fire on_text_ends.
  d.Field("close_button", &GrannyLetterWindow::close_button_).Required();
  d.Field("notepad", &GrannyLetterWindow::notepad_).Required();
  d.Field("text_transform", &GrannyLetterWindow::text_transform_).Required();
}

// Its hint keeps the template's text.
void GrannyLetterWindow::OnCreate() { close_button_->on_click.Subscribe(this, &Window::Close); }

GrannyLetterWindow& GrannyLetterWindow::WithoutNotepad() {
  notepad_->object()->SetActive(false);
  // Only the height changes; x is read back, so the text keeps its place from side to side.
  text_transform_->set_anchored_position({text_transform_->anchored_position().x, TEXT_POSITION_WITHOUT_NOTEPAD});
  return *this;
}

}  // namespace mochi
