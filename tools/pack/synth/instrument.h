// The synthesiser's instruments: a few fading partials, and filtered noise.
#pragma once

#include <vector>

#include "engine/reflect/enum_names.h"

namespace pack::synth {

NAMED_ENUM(Instrument, Marimba, MusicBox, Bell, Keys, Pluck, Bass, Pad, Flute, Pop, Wood, Drum, Shaker, Whoosh, Crunch,
           Boom, Meow, Purr);

// One note in mono, held for `seconds` and then left to die away. The pitch slides from the first to the second.
std::vector<float> PlayNote(Instrument instrument, float pitch, float end_pitch, float seconds);

}  // namespace pack::synth
