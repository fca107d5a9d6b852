/*
 * Reads the samples and refuses a size that is not whole frames: at 4 bytes each, 10 bytes fail.
 */
#include "engine/audio/audio_clip.h"

#include "engine/reflect/describe.h"

namespace engine {

REGISTER_ASSET(AudioClip);

void AudioClip::Describe(Description<AudioClip>& d) {
  d.Field("samples", &AudioClip::samples_).Required();
  d.AfterRead([](AudioClip& clip) {
    if (clip.samples_.size() % kFrameBytes != 0) throw Exception("samples: expected whole frames of 16-bit stereo");
  });
}

}  // namespace engine
