// Cheers over the board once its goals are reached. Whoever shows it closes it.
#pragma once

#include "ui/window.h"

namespace engine {
class Image;
class Label;
class Material;
}  // namespace engine

namespace mochi {

// Shown with whether the level is hard.
class TargetIsReachedWindow : public ParameterWindow<bool> {
 public:
  static constexpr Color hard_level_text_color{0.9f, 0, 1, 1};

  static void Describe(Description<TargetIsReachedWindow>& d);

  bool NeedShowBackground() const override { return false; }
  int ZOrder() const override { return -1000; }
  std::string_view WindowOpenSfx() const override { return "TargetIsReached"; }

 private:
  void OnShow(bool is_hard_level) override;

  Ref<Material> hard_level_material_;
  Link<Label> victory_tf_;
  Link<Image> view_;
};

}  // namespace mochi
