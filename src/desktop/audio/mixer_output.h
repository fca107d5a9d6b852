// Sound through SDL2_mixer.
#pragma once

#include <array>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"

struct Mix_Chunk;

namespace desktop {

class MixerOutput : public engine::AudioOutput {
 public:
  // Null, after a line in the log, when there is no sound device.
  static std::unique_ptr<MixerOutput> Open();
  MixerOutput(const MixerOutput&) = delete;
  ~MixerOutput() override;

  void Start(VoiceId voice, engine::Ref<engine::AudioClip> clip, float volume, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice) override;
  void SetPaused(bool paused) override;

 private:
  static constexpr int kChannels = 32;

  struct Channel {
    VoiceId voice = 0;
    bool loops = false;
    engine::Ref<engine::AudioClip> clip;  // The chunk borrows its samples.
    Mix_Chunk* chunk = nullptr;
  };

  MixerOutput() = default;
  int ChannelOf(VoiceId voice) const;
  int ChannelToUse() const;
  void Release(int channel);

  std::array<Channel, kChannels> channels_;
};

}  // namespace desktop
