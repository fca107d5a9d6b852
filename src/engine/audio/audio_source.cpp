/*
 * Plays clips as voices, each started under its own id on the sound output, if there is one. The
 * output is told what to do and never asked: whether a voice has ended is worked out from its
 * start, its length and the unscaled clock, so this works without a device too. Ended voices stay
 * in the list until a later start or stop removes them.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_output.h"
#include "engine/reflect/describe.h"
#include "engine/scene/time.h"
#include "engine/services/service.h"

namespace engine {

REGISTER_COMPONENT(AudioSource);

void AudioSource::Describe(Description<AudioSource>& d) {
  d.Property("clip", &AudioSource::clip, &AudioSource::set_clip);
  d.Property("volume", &AudioSource::volume, &AudioSource::set_volume);
  d.Field("loop", &AudioSource::loop);
  d.Field("play_on_enable", &AudioSource::play_on_enable);
  d.Shorthand("clip");
  d.Method("Play", &AudioSource::Play);
  d.Method("Stop", &AudioSource::Stop);
}

bool AudioSource::Voice::has_ended() const { return !loops && Time::precise_unscaled_time() - start_time >= length; }

void AudioSource::set_clip(Ref<AudioClip> clip) {
  // Setting the same clip again leaves it playing. One-shots go on in either case.
  if (clip != clip_) StopVoices(false);
  clip_ = std::move(clip);
}

void AudioSource::set_volume(float volume) {
  volume_ = Clamp01(volume);
  if (AudioOutput* output = FindService<AudioOutput>()) {
    for (const Voice& voice : voices_) output->SetVolume(voice.id, volume_ * voice.volume_scale);
  }
}

void AudioSource::Play() {
  StopVoices(false);
  StartVoice(clip_, 1, false);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip, float volume_scale) { StartVoice(clip, volume_scale, true); }

void AudioSource::Stop() { StopVoices(true); }

// With no voices all_of is true, so the source is not playing.
bool AudioSource::is_playing() const { return !std::ranges::all_of(voices_, &Voice::has_ended); }

float AudioSource::time() const {
  // Play stops the earlier voice before it starts one, so at most one voice here is not a
  // one-shot.
  const auto voice = std::ranges::find(voices_, false, &Voice::is_one_shot);
  if (voice == voices_.end() || voice->has_ended()) return 0;
  // A looping clip of 2 seconds that began 5 seconds ago is at 1. The length is not 0, since
  // StartVoice refuses empty clips.
  return std::fmod(Time::precise_unscaled_time() - voice->start_time, voice->length);
}

void AudioSource::OnEnable() {
  if (play_on_enable) Play();
}

void AudioSource::OnAppPause(bool paused) {
  if (AudioOutput* output = FindService<AudioOutput>()) output->SetPaused(paused);
}

void AudioSource::StartVoice(const Ref<AudioClip>& clip, float volume_scale, bool is_one_shot) {
  if (!clip || clip->length() == 0 || !is_active_and_enabled()) return;
  // Shared by all sources, so that no two voices have the same id at the output.
  static uint64_t last_id = 0;
  const Voice voice{.id = ++last_id,
                    .start_time = Time::precise_unscaled_time(),
                    .length = clip->length(),
                    .volume_scale = volume_scale,
                    .loops = loop && !is_one_shot,
                    .is_one_shot = is_one_shot};
  std::erase_if(voices_, std::mem_fn(&Voice::has_ended));
  voices_.push_back(voice);
  if (AudioOutput* output = FindService<AudioOutput>())
    output->Start(voice.id, clip, volume_ * volume_scale, voice.loops);
}

void AudioSource::StopVoices(bool one_shots_too) {
  AudioOutput* output = FindService<AudioOutput>();
  std::erase_if(voices_, [&](const Voice& voice) {
    if (voice.is_one_shot && !one_shots_too) return false;
    if (output) output->Stop(voice.id);
    return true;
  });
}

}  // namespace engine
