// The view of a curtain: the game's logo, or a picture with a hint.
#pragma once

#include "config/game_enums.h"
#include "config/hints.h"
#include "ui/view.h"

namespace engine {
class Image;
class Label;
class Sprite;
}  // namespace engine

namespace mochi {

// A hint kept as an asset. The curtains take theirs from the configs.
class SwitchScreenHint : public Asset {
 public:
  static void Describe(Description<SwitchScreenHint>& d);

  Ref<Sprite> image;
  bool need_to_show_hint_bg = false;
  Vec2 position{0, 0};
  std::vector<std::string> text;
};

class SwitchScreen : public View {
 public:
  static void Describe(Description<SwitchScreen>& d);

  // An empty name stands for any hint of this template's list. With no hint to show, it shows the logo.
  void WithImageHint(bool show, std::string_view image_name);
  Routine Show(EnumSwitchScreenType screen_type);
  Routine Hide() { return PlayAnimation(false); }

 private:
  void OnStart() override;
  ConfRef<ConfHint> ResolveHint(std::string_view hint_name) const;
  ConfRef<ConfHint> GetRandomHint() const;
  void ChangeHintSprite(const ConfHint& hint);
  void SetText(std::string hint_text);
  void ShowLogo();
  void SetupHardLevelView();
  Routine PlayAnimation(bool show);

  SwitchScreenType type_ = SwitchScreenType::DEFAULT;
  Link<SceneObject> hint_background_;
  Link<Image> hint_image_;
  Ref<Sprite> game_logo_;
  std::string clip_on_start_;
  Link<SceneObject> label_;
  Link<Label> tf_hint_;
  Link<Image> glow_;
  Link<Image> mask_;
  Link<Image> background_;
  Ref<Sprite> hard_level_glow_;
  Ref<Sprite> hard_level_mask_;
  Ref<Sprite> hard_level_background_;
};

}  // namespace mochi
