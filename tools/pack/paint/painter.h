// Paints a picture's layers.
#pragma once

#include <string>

#include "pack/paint/picture.h"
#include "pack/paint/plane.h"

namespace pack::paint {

// Its lower left pixel is (0, 0).
Bitmap Paint(const Picture& picture);

// RGBA bytes, row 0 at the bottom.
std::string ToBytes(const Bitmap& bitmap);

}  // namespace pack::paint
