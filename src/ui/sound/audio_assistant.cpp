/*
 * Plays effects on one audio source and music on another. Effects are looked up by name on first
 * use and cached, and the names started in the current mixing window are kept in a set that Shot,
 * SequentShot and StopSfx share. Music runs through a cross-fade whose level is multiplied by the
 * stored volume and the maximum. OnCreate finds both sources, so it must run before anything is
 * played or any volume changed.
 */
#include "ui/sound/audio_assistant.h"

#include "app/engine.h"
#include "app/g.h"
#include "core/scene/components.h"
#include "core/scene/hierarchy.h"
#include "core/waits.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"

namespace mochi {
namespace {

constexpr float kMixBufferClearDelay = 0.05f;

}  // namespace

REGISTER_COMPONENT(AudioAssistant);

void AudioAssistant::MusicTrack::Describe(Description<MusicTrack>& d) {
  d.Field("name", &MusicTrack::name);
  d.Field("track", &MusicTrack::track);
}

void AudioAssistant::Describe(Description<AudioAssistant>& d) {
  d.Field("music_volume_max", &AudioAssistant::music_volume_max_);
  d.Field("crossfade_duration", &AudioAssistant::crossfade_duration_);
  d.Field("tracks", &AudioAssistant::tracks_);
}

void AudioAssistant::OnCreate() {
  for (auto track = tracks_.begin(); track != tracks_.end(); ++track) {
    // Compares each track with those after it. PlayMusic stops at the first match, so a second
    // track of the same name could never be reached.
    const bool twice = std::ranges::find(track + 1, tracks_.end(), track->name, &MusicTrack::name) != tracks_.end();
    Error::Verify(!twice, "The music track \"{0}\" is listed twice", track->name);
  }
  music_source_ = EnsureComponent<AudioSource>(TransformExtensions::GetChild(object(), "music"));
  sfx_source_ = EnsureComponent<AudioSource>(TransformExtensions::GetChild(object(), "sfx"));
  // Passing the stored volumes back in applies them to the sources found above. On a first start
  // it also stores the defaults, 0.5 and 1.
  ChangeMusicVolume(music_volume());
  ChangeSfxVolume(sfx_volume());
  StartRoutine(MixBufferRoutine());
}

Routine AudioAssistant::MixBufferRoutine() {
  while (true) {
    // The window is a steady beat, not a delay counted from each start: a name played 0.04 s into
    // a window can play again about 0.01 s later. Unscaled time keeps it running while game time
    // is slowed or stopped.
    co_await WaitSeconds(kMixBufferClearDelay, TimeMode::Unscaled);
    mix_buffer_.clear();
  }
}

void AudioAssistant::Shot(std::string_view clip) {
  const Sound* sound = GetSoundForShot(clip);
  if (!sound) return Log::Errorf("Unable find sound '{0}'. Check if it exists in library", clip);
  if (!sfx_enabled || mix_buffer_.contains(clip)) return;
  mix_buffer_.emplace(clip);
  sfx_source_->PlayOneShot(Utils::GetRandom(sound->clips));
}

void AudioAssistant::TryShot(std::string_view clip) {
  if (G::engine && G::engine->sound) G::engine->sound->Shot(clip);
}

void AudioAssistant::SequentShot(std::string_view clip) {
  const Sound* sound = GetSoundForShot(clip);
  // emplace tells whether the name is new, so the test and the entry are one step. Unlike in Shot,
  // an unknown name is passed over without a log line.
  if (!sound || !mix_buffer_.emplace(clip).second) return;
  if (sequence_counter_ < sound->clips.size()) sfx_source_->PlayOneShot(sound->clips[sequence_counter_++]);
  if (sequence_counter_ >= sound->clips.size()) sfx_source_->PlayOneShot(sound->clips.back());
}

const AudioAssistant::Sound* AudioAssistant::GetSoundForShot(std::string_view clip) {
  if (clip.empty()) return nullptr;
  auto found = sounds_dict_.find(clip);
  if (found == sounds_dict_.end()) {
    // A name without clips is stored too, so its path is searched only once. Pointers handed out
    // stay valid, since std::map does not move its elements and nothing is erased from this one.
    found = sounds_dict_.emplace(clip, Sound{Assets::LoadAll<AudioClip>(Format("sounds/{0}", clip))}).first;
  }
  return found->second.clips.empty() ? nullptr : &found->second;
}

void AudioAssistant::StopSfx(std::string_view clip) {
  // The name is erased only if the source is playing. The other overload then stops the whole
  // source, with every effect on it.
  if (sfx_source_->is_playing() && mix_buffer_.erase(std::string(clip))) StopSfx();
}

void AudioAssistant::StopSfx() { sfx_source_->Stop(); }

void AudioAssistant::PlayMusic(std::string_view track_name) {
  // Takes the requested name at once, before any fading, and even when no track has it.
  current_track_ = track_name;
  const auto found = std::ranges::find(tracks_, track_name, &MusicTrack::name);
  StartRoutine(CrossFade(found == tracks_.end() ? nullptr : found->track));
}

void AudioAssistant::StopMusic() { music_source_->Stop(); }

Routine AudioAssistant::CrossFade(Ref<AudioClip> clip) {
  // With no clip set there is nothing to fade out, so the fade-in starts at once. A duration of 0
  // skips both loops, and with them the divisions by it.
  for (float left = music_source_->clip() ? crossfade_duration_ : 0; left > 0; left -= Time::unscaled_delta()) {
    SetMusicLevel(left / crossfade_duration_);
    co_await NextFrame();
  }
  music_source_->set_clip(clip);
  if (!clip) co_return StopMusic();

  if (!music_source_->is_playing()) music_source_->Play();
  for (float passed = 0; passed < crossfade_duration_; passed += Time::unscaled_delta()) {
    SetMusicLevel(passed / crossfade_duration_);
    co_await NextFrame();
  }
  // The loop ends before it sets the full level, so the last step is made here.
  SetMusicLevel(1);
}

void AudioAssistant::SetMusicLevel(float level) {
  // Halfway through a fade, with a stored volume of 0.5 and a maximum of 0.4, this gives 0.5 * 0.5
  // * 0.4 = 0.1.
  music_source_->set_volume(level * music_volume() * music_volume_max_);
}

float AudioAssistant::music_volume() { return Service<Preferences>().GetFloat(MUSIC_PREF_KEY, 0.5f); }

float AudioAssistant::sfx_volume() { return Service<Preferences>().GetFloat(SFX_PREF_KEY, 1); }

void AudioAssistant::ChangeMusicVolume(float value) {
  // Stored first, because SetMusicLevel reads the volume back from the preferences.
  Service<Preferences>().SetFloat(MUSIC_PREF_KEY, value);
  SetMusicLevel(1);
}

void AudioAssistant::ChangeSfxVolume(float value) {
  Service<Preferences>().SetFloat(SFX_PREF_KEY, value);
  sfx_source_->set_volume(value);
}

}  // namespace mochi
