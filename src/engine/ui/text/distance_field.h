// A letter as distances to its edge, from which it can be drawn sharp at any size, and with any outline.
#pragma once

#include "engine/ui/text/font.h"

namespace engine {

// A pixel of the result stands for `reduction` squared of the bitmap's, and `spread` of them are added on each side.
// The edge is at 127.5, and 0 is `spread` pixels outside it.
GlyphBitmap MakeDistanceField(const GlyphBitmap& bitmap, int reduction, int spread);

}  // namespace engine
