/*
 * Registers the fields of the sound records; ConfSoundEffect has none, being the base that the fx
 * lists name.
 */
#include "config/sounds.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ConfSoundEffect);
DEFINE_RECORD(ConfPitch, min, max, steps);
DEFINE_RECORD(ConfSound, clip, chance, loop, fx, presets);
DEFINE_RECORD(ConfSoundFxPreset, name, fx);
DEFINE_RECORD(ConfSoundFxPresets, presets);

}  // namespace mochi
