/*
 * Gives the linked labels and images their hard level look once set_is_level_hard receives true.
 * The flag is stored either way, but false leaves the look alone. The level's number gets a style
 * and a colour of its own, the other labels share one style, and the images share one material.
 */
#include "m3/flow/hud/hard_level_field_applicator.h"

#include "engine/render/material.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"

namespace mochi {

REGISTER_COMPONENT(HardLevelFieldApplicator);

void HardLevelFieldApplicator::Describe(Description<HardLevelFieldApplicator>& d) {
  d.Field("hard_level_shader", &HardLevelFieldApplicator::hard_level_shader_);
  d.Field("level_text_material", &HardLevelFieldApplicator::level_text_material_);
  d.Field("text_material", &HardLevelFieldApplicator::text_material_);
  d.Field("level_count", &HardLevelFieldApplicator::level_count_).Required();
  d.Field("texts", &HardLevelFieldApplicator::texts_);
  d.Field("ui_elements", &HardLevelFieldApplicator::ui_elements_);
}

void HardLevelFieldApplicator::set_is_level_hard(bool hard) {
  is_level_hard_ = hard;
  if (hard) ChangeFieldOnHardView();
}

// Leaves the flag as it is, so after a direct call is_level_hard() may still be false.
void HardLevelFieldApplicator::ChangeFieldOnHardView() {
  ChangeTextsOnPurple();
  for (const Link<Image>& image : ui_elements_) image->material = hard_level_shader_;
}

void HardLevelFieldApplicator::ChangeTextsOnPurple() {
  level_count_->style = level_text_material_;
  level_count_->color = LEVEL_COUNT_TEXT_COLOR;
  for (const Link<Label>& text : texts_) text->style = text_material_;
}

}  // namespace mochi
