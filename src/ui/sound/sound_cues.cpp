/*
 * Lets buttons, animation clips and routines play sounds. Describe publishes methods under names
 * by which they can be called. The sounds go through the shared AudioAssistant, except that an
 * AnimationSfxPlayer with its own source takes only the clips and the volume from there.
 */
#include "ui/sound/sound_cues.h"

#include "app/engine.h"
#include "app/g.h"
#include "core/waits.h"
#include "engine/audio/audio_source.h"
#include "ui/sound/audio_assistant.h"
#include "ui/ui.h"

namespace mochi {

REGISTER_COMPONENT(ButtonSound);
REGISTER_COMPONENT(AudioEvent);
REGISTER_COMPONENT(AnimationSfxPlayer);

void ButtonSound::OnStart() {
  // The callback captures nothing, so it can be registered without an owner.
  UIExtensions::SetButtonListener(object(), {NoOwner(), [] { AudioAssistant::TryShot("ui_click"); }});
}

void AudioEvent::Describe(Description<AudioEvent>& d) { d.Method("SoundShot", &AudioEvent::SoundShot); }

void AudioEvent::SoundShot(const std::string& clip) {
  G::engine->sound->Shot(clip);
  G::engine->sound->SequentShot(clip);
  G::engine->sound->StopSfx(clip);
}

void AnimationSfxPlayer::Describe(Description<AnimationSfxPlayer>& d) {
  d.Field("dedicated_source", &AnimationSfxPlayer::dedicated_source_);
  d.Method("PlaySfx", &AnimationSfxPlayer::PlaySfx);
  d.Method("StopSfx", &AnimationSfxPlayer::StopSfx);
}

void AnimationSfxPlayer::OnCreate() {
  if (!dedicated_source_) return;
  source_ = owner().GetOrAddComponent<AudioSource>();
  // The source may have been on the object already with looping on, while effects should end by
  // themselves.
  source_->loop = false;
}

void AnimationSfxPlayer::PlaySfx(const std::string& name) {
  if (!dedicated_source_) return AudioAssistant::TryShot(name);
  // Read anew for each effect, because ChangeSfxVolume adjusts only the shared source.
  source_->set_volume(AudioAssistant::sfx_volume());
  // Playing directly bypasses the mixing window, so the same name can overlap itself here. An
  // unknown name is silent.
  if (const auto* sound = G::engine->sound->GetSoundForShot(name)) source_->PlayOneShot(Utils::GetRandom(sound->clips));
}

void AnimationSfxPlayer::StopSfx() { dedicated_source_ ? source_->Stop() : G::engine->sound->StopSfx(); }

// The name is taken by value so that the coroutine keeps its own copy; a reference could outlive
// the caller's string after the first wait.
Routine PlaySfxRoutine(std::string sfx, float delay) {
  while (true) {
    AudioAssistant::TryShot(sfx);
    co_await WaitSeconds(delay);
  }
}

}  // namespace mochi
