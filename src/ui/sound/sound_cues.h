// Sounds that templates and clips ask for.
#pragma once

#include "core/prelude.h"

namespace engine {
class AudioSource;
}

namespace mochi {

// Clicks when the button on its object is clicked.
class ButtonSound : public Component {
  void OnStart() override;
};

class AudioEvent : public Component {
 public:
  static void Describe(Description<AudioEvent>& d);

  // Ends by stopping what it has just started.
  void SoundShot(const std::string& clip);
};

// Plays effects on a clip's events: through the sound service, or on a source of its own that it can stop alone.
class AnimationSfxPlayer : public Component {
 public:
  static void Describe(Description<AnimationSfxPlayer>& d);

  void PlaySfx(const std::string& name);
  void StopSfx();

 private:
  void OnCreate() override;

  bool dedicated_source_ = false;
  Link<AudioSource> source_;
};

// Plays the effect at once, and again after every `delay` seconds, until it is stopped.
Routine PlaySfxRoutine(std::string sfx, float delay);

}  // namespace mochi
