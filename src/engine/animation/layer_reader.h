// Reads one layer of an animator controller from its source.
#pragma once

#include "engine/animation/animator_controller.h"

namespace engine {

// The source's key is the layer's name. The controller must have its parameters already.
AnimatorLayer ReadAnimatorLayer(const Value& source, const AnimatorController& controller);

}  // namespace engine
