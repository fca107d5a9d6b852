/*
 * Checks the mixer by the sound it puts out, read in SDL_mixer's post-mix hook, while voices are
 * started, turned down, paused and stopped on SDL's dummy driver.
 */
#include "desktop/audio/mixer_output.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace desktop {
namespace {

using namespace engine;

// A steady level of 0x1010.
Ref<AudioClip> Hum(int frames) { return New<AudioClip>(std::string(frames * AudioClip::kFrameBytes, '\x10')); }

bool MixReaches(int level) {
  static std::atomic<int> heard;
  // No test waits for -1, so a level left from the last call can't pass for a new one. The hook
  // runs on the audio thread and stays installed, hence a static atomic.
  heard = -1;
  Mix_SetPostMix([](void*, Uint8* mix, int) { heard = *reinterpret_cast<int16_t*>(mix); }, nullptr);
  for (int tries = 0; heard != level && tries < 2000; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return heard == level;
}

TEST(MixerOutput, IsAbsentWithoutADevice) {
  setenv("SDL_AUDIODRIVER", "none at all", 1);
  EXPECT_EQ(MixerOutput::Open(), nullptr);
}

TEST(MixerOutput, TheMusicPlaysThroughAFloodOfEffects) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto output = MixerOutput::Open();
  ASSERT_TRUE(output);
  output->Start(1, Hum(100), 1, true);
  for (int voice = 2; voice < 100; ++voice) output->Start(voice, Hum(AudioClip::kRate), 0, false);
  // If this still reached the channel, the silent effect there would sound and the mix would be
  // 0x1818, not 0x0808.
  output->SetVolume(2, 1);  // Its channel has gone to another.
  output->SetVolume(1, 0.5f);
  EXPECT_TRUE(MixReaches(0x0808));
  output->SetPaused(true);
  EXPECT_TRUE(MixReaches(0));
  output->SetPaused(false);
  EXPECT_TRUE(MixReaches(0x0808));
  output->Stop(1);
  EXPECT_TRUE(MixReaches(0));
}

}  // namespace
}  // namespace desktop
