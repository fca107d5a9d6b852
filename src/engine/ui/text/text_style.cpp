/*
 * Registers the text style as an asset and describes by name the fields that it inherits from the
 * dress.
 */
#include "engine/ui/text/text_style.h"

#include "engine/reflect/describe.h"

namespace engine {

REGISTER_ASSET(TextStyle);

void TextStyle::Describe(Description<TextStyle>& d) {
  d.Field("color", &TextStyle::color);
  d.Field("outline", &TextStyle::outline);
  d.Field("outline_width", &TextStyle::outline_width);
  d.Field("shadow", &TextStyle::shadow);
  d.Field("shadow_offset", &TextStyle::shadow_offset);
}

}  // namespace engine
