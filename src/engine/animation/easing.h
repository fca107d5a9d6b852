// The ways in which a value can travel from 0 to 1.
#pragma once

#include "engine/reflect/enum_names.h"

namespace engine {

// Punch swings about 0 and ends there. Step stays at 0 to the very end. Smooth starts and ends gently; between the
// keys of a curve it flows through them, and never overshoots one.
// clang-format off
NAMED_ENUM(Easing, Linear,
           InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
           InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
           InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack,
           InBounce, OutBounce, InOutBounce,
           Punch, Step, Smooth);
// clang-format on

// `t` is clamped to [0, 1]; the result may leave that range.
float Ease(Easing easing, float t);

}  // namespace engine
