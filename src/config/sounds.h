// Sounds with effects. A bundle may hold them, though the game plays its clips by name.
#pragma once

#include "config/conf_base.h"

namespace mochi {

struct ConfSoundEffect : BaseMetaStruct {
  RECORD(ConfSoundEffect, BaseMetaStruct);
};

struct ConfPitch : ConfSoundEffect {
  RECORD(ConfPitch, ConfSoundEffect);
  float min = 1;
  float max = 1;
  uint32_t steps = 0;
};

struct ConfSound : BaseMetaStruct {
  RECORD(ConfSound, BaseMetaStruct);
  std::string clip;
  float chance = 1;
  int32_t loop = 0;
  std::vector<Varying<ConfSoundEffect>> fx;
  std::vector<std::string> presets;
};

struct ConfSoundFxPreset : BaseMetaStruct {
  RECORD(ConfSoundFxPreset, BaseMetaStruct);
  std::string name;
  std::vector<Varying<ConfSoundEffect>> fx;
};

struct ConfSoundFxPresets : ConfBase {
  RECORD(ConfSoundFxPresets, ConfBase);
  std::vector<ConfSoundFxPreset> presets;
};

}  // namespace mochi
