// What the painter does to pixels. Lengths are in pixels.
#pragma once

#include "pack/paint/picture.h"
#include "pack/paint/plane.h"

namespace pack::paint {

Mask AlphaOf(const Bitmap& bitmap);

// Close to a Gaussian. It fades an edge over `radius` to either side, and spreads as far as BlurReach says.
template <class T>
Plane<T> Blurred(const Plane<T>& plane, float radius);
inline int BlurReach(float radius) { return engine::CeilToInt(1.5f * radius) + 2; }

// Moves the edge outwards, and keeps it smooth.
Mask Dilated(const Mask& mask, float by);

// Recolours, saturates and tints as the layer says.
Vec4 Graded(Vec4 pixel, const Layer& layer);

void AddBevel(Bitmap& bitmap, const Mask& coverage, const Bevel& bevel, float pixels_per_unit);

// Paints onto the part of `below` that `above` covers.
void Composite(Bitmap& below, const Bitmap& above, Blend blend);

}  // namespace pack::paint
