// Turns the level's interface purple on a hard level. Nothing turns it back.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
class Material;
class TextStyle;
}  // namespace engine

namespace mochi {

class HardLevelFieldApplicator : public Component {
 public:
  static constexpr Color LEVEL_COUNT_TEXT_COLOR{0.9f, 0.5f, 1, 1};

  static void Describe(Description<HardLevelFieldApplicator>& d);

  bool is_level_hard() const { return is_level_hard_; }
  void set_is_level_hard(bool hard);

  void ChangeFieldOnHardView();
  void ChangeTextsOnPurple();

 private:
  bool is_level_hard_ = false;
  Ref<Material> hard_level_shader_;
  Ref<TextStyle> level_text_material_;
  Ref<TextStyle> text_material_;
  Link<Label> level_count_;
  std::vector<Link<Label>> texts_;
  std::vector<Link<Image>> ui_elements_;
};

}  // namespace mochi
