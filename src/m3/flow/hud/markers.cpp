// Two components that a level's template may carry. They hold its settings and change nothing.
#include "core/prelude.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphics/image.h"

namespace mochi {

// Registers two independent components and describes their fields, so that a template can carry
// them and set their values. One keeps a screen orientation, the other an image with two sprites
// and a method that can be called by name.
NAMED_ENUM(ScreenOrientation, Portrait, Landscape);

class ScreenOrientationMask : public Component {
 public:
  static void Describe(Description<ScreenOrientationMask>& d) {
    d.Field("screen_orientation", &ScreenOrientationMask::screenOrientation);
  }

  ScreenOrientation screenOrientation = ScreenOrientation::Portrait;
};

class MuteIcon : public Component {
 public:
  static void Describe(Description<MuteIcon>& d) {
    d.Field("image", &MuteIcon::image);
    d.Field("on", &MuteIcon::on);
    d.Field("off", &MuteIcon::off);
    d.Method("UpdateIcon", &MuteIcon::UpdateIcon);
  }

  // An image that is already linked stays; otherwise the one on the same object is taken.
  void UpdateIcon() {
    if (!image) image = GetComponent<Image>();
  }

  Link<Image> image;
  Ref<Sprite> on;
  Ref<Sprite> off;
};

REGISTER_COMPONENT(ScreenOrientationMask);
REGISTER_COMPONENT(MuteIcon);

}  // namespace mochi
