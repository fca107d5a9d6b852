/*
 * Writes the localized victory text each time it is shown, and for a hard level also changes the
 * picture's material and the text's colour.
 */
#include "ui/windows/target_is_reached_window.h"

#include "engine/render/material.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "ui/text/l.h"

namespace mochi {

REGISTER_WINDOW(TargetIsReachedWindow, "windows/target_is_reached/target_is_reached");

void TargetIsReachedWindow::Describe(Description<TargetIsReachedWindow>& d) {
  d.Extends<Window>();
  d.Field("hard_level_material", &TargetIsReachedWindow::hard_level_material_);
  d.Field("victory_tf", &TargetIsReachedWindow::victory_tf_).Required();
  d.Field("view", &TargetIsReachedWindow::view_).Required();
}

void TargetIsReachedWindow::OnShow(bool is_hard_level) {
  victory_tf_->set_text(L::T("Victory"));
  // For an ordinary level the material and the colour are not touched, so the template's own look
  // shows.
  if (!is_hard_level) return;
  view_->material = hard_level_material_;
  victory_tf_->color = hard_level_text_color;
}

}  // namespace mochi
