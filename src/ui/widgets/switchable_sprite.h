// Gives the image beside it an "off" look.
#pragma once

#include "core/prelude.h"

namespace engine {
class Image;
class Material;
}  // namespace engine

namespace mochi {

class SwitchableSprite : public Component {
 public:
  static void Describe(Description<SwitchableSprite>& d);

  Ref<Image> image() const;
  // Without an off material the image stays as it is.
  void Enable(bool enabled);

 private:
  Ref<Material> off_material_;
};

}  // namespace mochi
