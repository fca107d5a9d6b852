// Plays a score into samples.
#pragma once

#include "engine/math/math.h"
#include "pack/synth/score.h"

namespace pack::synth {

// Left and right, at an AudioClip's rate. The loudest sample lies at the score's peak, so nothing clips.
std::vector<engine::Vec2> Synthesise(const Score& score);

}  // namespace pack::synth
