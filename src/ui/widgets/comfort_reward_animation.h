// The plaque that announces comfort points.
#pragma once

#include "core/prelude.h"

namespace mochi::ComfortRewardAnimation {

// Shows it on the object "UI", and ends while it is still flying away. It removes itself.
Routine Play(std::string text);

}  // namespace mochi::ComfortRewardAnimation
