/*
 * Plays sounds and music through the game's audio assistant into a recording output, and checks
 * which clips start, in what order, and which voices still sound. The fixture installs that output
 * before the stage is built; the tests then call the assistant, or tap a button, run frames and
 * read the record.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "support/log_capture.h"
#include "ui/sound/sound_cues.h"
#include "ui/stage.h"

namespace mochi {
namespace {

using testing::ElementsAre, testing::IsEmpty, testing::SizeIs;

// Keeps clips in the order they started and the voices not yet stopped. No voice ends by itself
// here, so an empty set of sounding voices means that Stop was called for them.
struct Speaker : AudioOutput {
  void Start(VoiceId voice, Ref<AudioClip> clip, float, bool) override {
    started.push_back(clip);
    sounding.insert(voice);
  }
  void SetVolume(VoiceId, float) override {}
  void Stop(VoiceId voice) override { sounding.erase(voice); }
  void SetPaused(bool) override {}

  std::vector<Ref<AudioClip>> started;
  std::set<VoiceId> sounding;
};

class SoundTest : public StageTest {
 protected:
  void SetUp() override {
    // Must come before the base set-up, which creates the audio assistant.
    Provide<AudioOutput>(std::make_unique<Speaker>());
    StageTest::SetUp();
  }

  // The cast holds because SetUp provided a Speaker.
  static Speaker& speaker() { return static_cast<Speaker&>(Service<AudioOutput>()); }
  static AudioAssistant& sound() { return *G::engine->sound; }
  static Ref<AudioSource> music() { return sound().owner().Find("music")->GetComponent<AudioSource>(); }
  static void PassMixingWindow() { test::RunSeconds(0.1f); }
};

// Ten shots in two bursts give two starts. With time scale at 0 the second burst would stay silent
// if the mixing window ran on scaled time.
TEST_F(SoundTest, ABurstSoundsOnceEvenWithTimeStoppedAndAnUnknownNameIsAlwaysLogged) {
  const test::LogCapture log;
  Time::set_scale(0);
  for (int burst = 0; burst < 2; ++burst) {
    for (int i = 0; i < 5; ++i) sound().Shot("ChipCrush");
    PassMixingWindow();
  }
  sound().sfx_enabled = false;
  sound().Shot("ChipCrush");
  sound().Shot("no such sound");
  EXPECT_THAT(speaker().started, SizeIs(2));
  EXPECT_THAT(log.errors, SizeIs(1));
}

// The click starts twice, as its only clip is also its last. It moves the shared counter on, so
// the first ChipCrush begins at clips[1], and the two calls left start clips[2] three times
// between them.
TEST_F(SoundTest, ASequenceHasOneCounterDoublesItsLastClipAndIgnoresTheSwitch) {
  const auto& clips = sound().GetSoundForShot("ChipCrush")->clips;
  ASSERT_THAT(clips, SizeIs(3));
  sound().sfx_enabled = false;
  for (const char* name : {"ui_click", "ChipCrush", "ChipCrush", "ChipCrush"}) {
    sound().SequentShot(name);
    PassMixingWindow();
  }
  const Ref<AudioClip> click = sound().GetSoundForShot("ui_click")->clips.front();
  EXPECT_THAT(speaker().started, ElementsAre(click, click, clips[1], clips[2], clips[2], clips[2]));
}

TEST_F(SoundTest, AClipsEventStopsWhatItStarted) {
  test::Spawn("AudioEvent:")->GetComponent<AudioEvent>()->SoundShot("ChipCrush");
  EXPECT_THAT(speaker().started, SizeIs(1));
  EXPECT_THAT(speaker().sounding, IsEmpty());
}

TEST_F(SoundTest, TheKitsButtonsClick) {
  const Ref<SceneObject> button = Place("kit/button");
  test::RunFrames(1);
  Tap(button);
  const Ref<AudioClip> click = sound().GetSoundForShot("ui_click")->clips.front();
  EXPECT_THAT(speaker().started, ElementsAre(click));
}

TEST_F(SoundTest, ACrossFadeFollowsTheVolumeAndIsNotStoppedByTheNext) {
  sound().PlayMusic("Home");
  test::RunSeconds(0.85f);
  EXPECT_NEAR(music()->volume(), 0.1f, 0.01f) << "halfway in, as there was nothing to fade out";
  // Changed in the middle of the fade, which must then end at the new level of 0.4.
  sound().ChangeMusicVolume(1);
  test::RunSeconds(1);
  EXPECT_FLOAT_EQ(music()->volume(), 0.4f);

  const Ref<AudioClip> home = music()->clip();
  // Home is asked for again a second later, yet Field still gets its start before Home returns.
  sound().PlayMusic("Field");
  test::RunSeconds(1);
  sound().PlayMusic("Home");
  test::RunSeconds(4);
  EXPECT_THAT(speaker().started, ElementsAre(home, Assets::Load<AudioClip>("music/level"), home));

  // An unknown track still ends the one that is playing.
  sound().PlayMusic("no such track");
  test::RunSeconds(2);
  EXPECT_THAT(speaker().sounding, IsEmpty());
}

}  // namespace
}  // namespace mochi
