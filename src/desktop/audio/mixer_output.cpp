/*
 * Plays voices on a fixed set of SDL_mixer channels. Start picks a channel and notes the voice in
 * its slot of channels_; SetVolume and Stop then find the channel by that voice. A slot keeps its
 * clip and chunk after the sound ends, until Release clears it for reuse, on Stop or on
 * destruction.
 */
#include "desktop/audio/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/engine_log.h"
#include "engine/math/math.h"

namespace desktop {
namespace {

using namespace engine;

constexpr int kBufferFrames = 1024;
constexpr int kNoChannel = -1;

}  // namespace

std::unique_ptr<MixerOutput> MixerOutput::Open() {
  // No change of format is allowed, so SDL converts behind the mixer and clips play as they are stored.
  if (Mix_OpenAudioDevice(AudioClip::kRate, AUDIO_S16LSB, AudioClip::kChannels, kBufferFrames, nullptr, 0) != 0) {
    EngineLog::Info(fmt::format("No sound device ({}); the game runs silent", SDL_GetError()));
    return nullptr;
  }
  // SDL_mixer opens with fewer channels than channels_ has slots; from here on an index means the
  // same channel in both.
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<MixerOutput>(new MixerOutput);
}

MixerOutput::~MixerOutput() {
  // Chunks go before the device is closed, while the mixer can still halt them.
  for (int channel = 0; channel < kChannels; ++channel) Release(channel);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerOutput::Start(VoiceId voice, Ref<AudioClip> clip, float volume, bool loop) {
  const int channel = ChannelToUse();
  Release(channel);
  // The chunk points at the clip's samples without copying them, so the slot must hold the clip
  // for as long as the chunk lives.
  auto* samples = reinterpret_cast<Uint8*>(const_cast<char*>(clip->samples().data()));
  channels_[channel] = {voice, loop, clip, Mix_QuickLoad_RAW(samples, clip->samples().size())};
  // Comes after the slot is filled, as it looks the voice up there, and before playing, so that
  // the sound doesn't begin at the channel's former volume.
  SetVolume(voice, volume);
  Mix_PlayChannel(channel, channels_[channel].chunk, loop ? -1 : 0);
}

void MixerOutput::SetVolume(VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  // A volume of 0.5 gives 64 of SDL's 128. A voice that has lost its channel is ignored.
  if (channel != kNoChannel) Mix_Volume(channel, RoundToInt(Clamp01(volume) * MIX_MAX_VOLUME));
}

void MixerOutput::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel != kNoChannel) Release(channel);
}

void MixerOutput::SetPaused(bool paused) { paused ? Mix_Pause(-1) : Mix_Resume(-1); }

int MixerOutput::ChannelOf(VoiceId voice) const {
  const auto found = std::ranges::find(channels_, voice, &Channel::voice);
  return found == channels_.end() ? kNoChannel : static_cast<int>(found - channels_.begin());
}

// A free one, or else that of the oldest one-shot: a cascade of effects must not cut the music off.
int MixerOutput::ChannelToUse() const {
  // Tuples compare from the left: an idle channel beats a playing one, then a one-shot beats a
  // loop, then the lowest voice wins. Playing one-shot 7 is thus taken before playing loop 3.
  const auto worth = [this](int i) { return std::tuple(Mix_Playing(i) != 0, channels_[i].loops, channels_[i].voice); };
  int best = 0;
  for (int channel = 1; channel < kChannels; ++channel) {
    if (worth(channel) < worth(best)) best = channel;
  }
  return best;
}

void MixerOutput::Release(int channel) {
  // The order matters: the mixer must stop reading before the chunk is freed and the clip let go.
  // Freeing the chunk leaves the borrowed samples alone, and a null chunk is accepted.
  Mix_HaltChannel(channel);
  Mix_FreeChunk(channels_[channel].chunk);
  channels_[channel] = {};
}

}  // namespace desktop
