/*
 * Steps frames to see how an AudioSource keeps time, then watches what it asks of the output
 * device. The first test provides no device and reads the source's own clock and playing state.
 * The second puts a recording Speaker in place as the AudioOutput service before it spawns the
 * source, and compares the Speaker's map of live voices after the calls.
 */
#include "engine/audio/audio_source.h"

#include <gmock/gmock.h>

#include "engine/audio/audio_output.h"
#include "engine/scene/time.h"
#include "engine/services/application.h"
#include "engine/services/service.h"
#include "support/frames.h"
#include "support/test_assets.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

Ref<AudioClip> Clip(float seconds) {
  return New<AudioClip>(std::string(ToInt(seconds * AudioClip::kRate) * AudioClip::kFrameBytes, '\0'));
}

struct Speaker : AudioOutput {
  void Start(VoiceId voice, Ref<AudioClip>, float volume, bool) override { volumes[voice] = volume; }
  void SetVolume(VoiceId voice, float volume) override { volumes.at(voice) = volume; }
  void Stop(VoiceId voice) override { volumes.erase(voice); }
  void SetPaused(bool now_paused) override { paused = now_paused; }

  std::map<VoiceId, float> volumes;
  bool paused = false;
};

TEST(AudioSource, KeepsUnscaledTimeWithoutADevice) {
  const auto source = test::Spawn("AudioSource: {}")->GetComponent<AudioSource>();
  Time::set_scale(0);
  source->set_clip(Clip(1));
  source->Play();
  source->PlayOneShot(Clip(2));
  test::RunSeconds(0.5f);
  EXPECT_NEAR(source->time(), 0.5f, 0.03f);
  // At 1.5 s the one-second clip has ended and time is back at 0, but the two-second one-shot
  // keeps the source playing.
  test::RunSeconds(1);
  EXPECT_EQ(source->time(), 0);
  EXPECT_TRUE(source->is_playing());
  test::RunSeconds(0.6f);
  EXPECT_FALSE(source->is_playing());

  source->loop = true;
  source->Play();
  test::RunSeconds(2.25f);
  EXPECT_NEAR(source->time(), 0.25f, 0.03f);
  // Setting the clip it already has leaves playback alone; a different clip stops it.
  source->set_clip(source->clip());
  EXPECT_TRUE(source->is_playing());
  source->set_clip(Clip(1));
  EXPECT_FALSE(source->is_playing());
}

TEST(AudioSource, TheDeviceFollowsVolumePauseAndDeactivation) {
  Provide<AudioOutput>(std::make_unique<Speaker>());
  const auto& speaker = static_cast<Speaker&>(Service<AudioOutput>());
  const auto object = test::Spawn("AudioSource: {play_on_enable: true, volume: 0.5, clip: {Sound: {notes: C4}}}");
  const auto source = object->GetComponent<AudioSource>();
  source->PlayOneShot(Clip(1), 0.5f);
  EXPECT_THAT(speaker.volumes, ElementsAre(Pair(1, 0.5f), Pair(2, 0.25f)));
  source->Play();
  // The 7 is clamped to 1. Play has replaced voice 1 by voice 3, and the one-shot keeps its own
  // factor: 1 * 0.5.
  source->set_volume(7);
  EXPECT_THAT(speaker.volumes, ElementsAre(Pair(2, 0.5f), Pair(3, 1.0f)));

  Application::SetPaused(true);
  EXPECT_TRUE(speaker.paused);

  object->SetActive(false);
  source->PlayOneShot(Clip(1));
  EXPECT_THAT(speaker.volumes, IsEmpty());
}

}  // namespace
}  // namespace engine
