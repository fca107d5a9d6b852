/*
 * Shows a line of text and destroys its own object when the time set in its description has
 * passed.
 */
#include "quests/hints/text_hint_view.h"

#include "engine/ui/layout/fitters.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"

namespace mochi {

REGISTER_COMPONENT(TextHintView);

void TextHintView::Describe(Description<TextHintView>& d) {
  d.Field("label", &TextHintView::label_).Required();
  d.Field("show_duration", &TextHintView::show_duration_);
  d.Field("rect_transform", &TextHintView::rect_transform_).Required();
  d.Field("size_fitter", &TextHintView::size_fitter_);
}

void TextHintView::SetText(std::string text) { label_->set_text(std::move(text)); }

void TextHintView::SetFixedSize(float size_x, float size_y) {
  // Left enabled, the fitter could override the size set below. The link is optional, hence the
  // test.
  if (const Ref<SizeFitter> fitter = size_fitter_) fitter->set_enabled(false);
  label_->shrink = true;
  rect_transform_->set_size({size_x, size_y});
}

void TextHintView::OnEnable() { StartRoutine(DestroyLater()); }

Routine TextHintView::DestroyLater() {
  // Unscaled time lets the tip go even while the game's time scale is zero.
  co_await WaitSeconds(show_duration_, TimeMode::Unscaled);
  owner().Destroy();
}

}  // namespace mochi
