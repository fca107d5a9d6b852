// Joins shapes into one seamless skin.
#pragma once

#include <span>

#include "engine/render/mesh/part.h"

namespace engine {

// The vertices lie about `cell` apart; what is thinner than two cells may be lost.
Surface Melt(std::span<const MeshPart* const> parts, float cell);

}  // namespace engine
