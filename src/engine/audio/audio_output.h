// The sound device, as a service. Where none is installed the game runs silent.
#pragma once

#include <cstdint>

#include "engine/base/object.h"

namespace engine {

class AudioClip;

// A voice is one playing of a clip. Naming one that has ended is harmless.
class AudioOutput {
 public:
  using VoiceId = uint64_t;

  virtual ~AudioOutput() = default;

  virtual void Start(VoiceId voice, Ref<AudioClip> clip, float volume, bool loop) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
