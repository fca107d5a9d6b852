/*
 * Describes a sprite's fields and, after reading, refuses scales of 0 or below, because `size()`
 * and `bounds()` divide by them.
 */
#include "engine/render/sprite.h"

#include "engine/reflect/describe.h"

namespace engine {

REGISTER_ASSET(Sprite);

void Sprite::Describe(Description<Sprite>& d) {
  d.Field("texture", &Sprite::texture).Required();
  d.Field("pivot", &Sprite::pivot);
  d.Field("border", &Sprite::border);
  d.Field("density", &Sprite::density);
  d.Field("pixels_per_unit", &Sprite::pixels_per_unit);
  d.AfterRead([](Sprite& sprite) {
    if (sprite.density <= 0 || sprite.pixels_per_unit <= 0)
      throw Exception("density and pixels_per_unit must be above 0");
  });
}

}  // namespace engine
