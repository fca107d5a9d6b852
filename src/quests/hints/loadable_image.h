// An image that is given its picture by path, together with the size to show it at.
#pragma once

#include "core/prelude.h"

namespace engine {
class Sprite;
}

namespace mochi {

struct LoadableSprite : Asset {
  static void Describe(Description<LoadableSprite>& d);

  Ref<Sprite> sprite;
  float width = 0;  // When either is 0, the image keeps its size.
  float height = 0;
  bool use_native_size = false;
};

// Lies beside an Image.
class LoadableImage : public Component {
 public:
  // Takes a LoadableSprite, or a plain sprite, which leaves the size alone. Throws when there is neither.
  void SetSprite(std::string_view path);
};

}  // namespace mochi
