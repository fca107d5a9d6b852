// The game's sound, reached as `G::engine->sound`: effects and music by name.
//
// The effect "name" is the clip "sounds/name", or any of the clips in the folder "sounds/name/".
#pragma once

#include <map>
#include <set>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace mochi {

class AudioAssistant : public Component {
 public:
  struct Sound {
    std::vector<Ref<AudioClip>> clips;
  };
  struct MusicTrack {
    static void Describe(Description<MusicTrack>& d);
    std::string name;
    Ref<AudioClip> track;
  };

  static constexpr std::string_view MUSIC_PREF_KEY = "Music Volume";
  static constexpr std::string_view SFX_PREF_KEY = "SFX Volume";

  static void Describe(Description<AudioAssistant>& d);

  // A name starts once at most in each mixing window, so that a burst of equal events sounds once.
  void Shot(std::string_view clip);
  // The same for whoever may run before the service exists.
  static void TryShot(std::string_view clip);
  // The next of the effect's clips, by one counter for all names that never goes back.
  void SequentShot(std::string_view clip);
  // Null when there is no such effect.
  const Sound* GetSoundForShot(std::string_view clip);
  // Stops all effects; with a name, only if it started in this mixing window.
  void StopSfx(std::string_view clip);
  void StopSfx();

  // Fades the old track out and this one in. An unknown name fades to silence.
  void PlayMusic(std::string_view track_name);
  void StopMusic();
  const std::string& currentTrack() const { return current_track_; }
  const std::vector<MusicTrack>& tracks() const { return tracks_; }

  // As stored in the preferences.
  static float music_volume();
  static float sfx_volume();
  // These store the volume and apply it.
  void ChangeMusicVolume(float value);
  void ChangeSfxVolume(float value);

  bool sfx_enabled = true;

 private:
  void OnCreate() override;
  Routine MixBufferRoutine();
  Routine CrossFade(Ref<AudioClip> clip);
  void SetMusicLevel(float level);

  float music_volume_max_ = 0.4f;
  float crossfade_duration_ = 1.7f;  // Of each half.
  std::vector<MusicTrack> tracks_;

  Link<AudioSource> music_source_;
  Link<AudioSource> sfx_source_;
  std::map<std::string, Sound, std::less<>> sounds_dict_;
  std::set<std::string, std::less<>> mix_buffer_;
  size_t sequence_counter_ = 0;
  std::string current_track_;
};

}  // namespace mochi
