// A channel that plays one clip of its own and any number of one-shots over it.
// It keeps time by the unscaled clock, so that it behaves the same with and without a sound device.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  static void Describe(Description<AudioSource>& d);

  const Ref<AudioClip>& clip() const { return clip_; }
  // Another clip stops the one that plays.
  void set_clip(Ref<AudioClip> clip);

  // From 0 to 1. It applies at once, to the one-shots too.
  float volume() const { return volume_; }
  void set_volume(float volume);

  // Starts the clip from its beginning. A source that is not active and enabled plays nothing.
  void Play();
  void PlayOneShot(const Ref<AudioClip>& clip, float volume_scale = 1);
  // Ends the one-shots too.
  void Stop();

  // True while the clip or a one-shot sounds.
  bool is_playing() const;
  // Seconds into the clip; 0 when it does not play.
  float time() const;

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnAppPause(bool paused) override;

  bool loop = false;  // From the next Play.
  bool play_on_enable = false;

 private:
  struct Voice {
    bool has_ended() const;

    uint64_t id;
    double start_time;
    float length;
    float volume_scale;
    bool loops;
    bool is_one_shot;
  };

  void StartVoice(const Ref<AudioClip>& clip, float volume_scale, bool is_one_shot);
  void StopVoices(bool one_shots_too);

  Ref<AudioClip> clip_;
  float volume_ = 1;
  std::vector<Voice> voices_;
};

}  // namespace engine
