/*
 * Synthesises short scores written in YAML and examines the frames, where x is the left channel
 * and y the right. Pitch is tested by measuring single frequencies, and the other tests look at
 * loudness, at the seam of a loop and at error messages. The last test takes the game's finished
 * music from the mounted content instead.
 */
#include "pack/synth/synthesiser.h"

#include <gmock/gmock.h>

#include <complex>

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/reflect/describe.h"
#include "pack/yaml.h"
#include "support/test_assets.h"

namespace pack::synth {
namespace {

using namespace engine;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr int kRate = AudioClip::kRate;

std::vector<Vec2> Play(std::string_view yaml) { return Synthesise(ReadValue<Score>(ParseYaml(yaml, "sound.yaml"))); }

// How strongly one frequency sounds on the left in a tenth of a second.
double Strength(const std::vector<Vec2>& frames, double start, double hertz) {
  // Multiplies the sound by a turning unit vector, so what lies at that frequency adds up and the
  // rest mostly cancels out. A sine of amplitude A sums to A times half the frames, that is A *
  // kRate / 20, and the last line scales this back to A. A window past the end of the sound
  // throws, through at().
  std::complex<double> sum;
  for (int i = 0; i < kRate / 10; ++i) {
    sum += double{frames.at(ToInt(start * kRate) + i).x} * std::polar(1.0, 2 * kPi * hertz * i / kRate);
  }
  return std::abs(sum) * 20 / kRate;
}

TEST(Synthesiser, PlaysEachNoteAtItsPitchAndTime) {
  // With steps of half a second, A4 sounds from 0 to 1 s because the dash holds it, the dot is
  // silent until 1.5 s, and then both notes of the chord sound together. Without reverb, the rest
  // has to be exactly 0.
  const auto frames = Play("{instrument: Flute, notes: 'A4 - . C#5+Eb6 .', step: 0.5, reverb: 0, peak: 1}");
  EXPECT_GT(Strength(frames, 0.1, 440), 0.3);
  EXPECT_LT(Strength(frames, 0.1, 466.2), 0.1);
  EXPECT_GT(Strength(frames, 0.8, 440), 0.3);
  EXPECT_EQ(Strength(frames, 1.3, 440), 0);
  EXPECT_GT(Strength(frames, 1.6, 554.4), 0.3);
  EXPECT_GT(Strength(frames, 1.6, 1244.5), 0.3);
}

TEST(Synthesiser, EveryInstrumentReachesThePeakAndStartsAndEndsInSilence) {
  for (const Instrument instrument : EnumValues<Instrument>()) {
    SCOPED_TRACE(EnumName(instrument));
    const auto frames = Play(fmt::format("{{instrument: {}, notes: C1>B8 C4, peak: 0.5}}", EnumName(instrument)));
    float loudest = 0;
    for (const Vec2& frame : frames) loudest = std::max({loudest, std::abs(frame.x), std::abs(frame.y)});
    EXPECT_NEAR(loudest, 0.5f, 1e-4f);
    EXPECT_LT(Length(frames.front()) + Length(frames.back()), 0.01f);
  }
}

TEST(Synthesiser, ALoopSoundsLikeTheMiddleOfManyRounds) {
  const auto loop = Play("{loop: true, step: 0.5, reverb: 0.5, notes: C4 . . G4, tracks: {notes: . E5}}");
  const auto rounds =
      Play("{step: 0.5, reverb: 0.5, notes: C4 . . G4 C4 . . G4 C4 . . G4, tracks: {notes: . E5 . E5 . E5 . E5 . E5}}");
  // Four steps of half a second make 2 s. The second track has two steps and repeats to fill them.
  ASSERT_EQ(loop.size(), 2u * kRate);
  // Compares the start of the loop with the third round, where the notes and reverb of earlier
  // rounds still ring on. The loop must already carry that tail in its first frames.
  for (size_t i = 0; i < kRate / 4; ++i) ASSERT_LT(Distance(loop[i], rounds[2 * loop.size() + i]), 0.01f) << i;
}

TEST(Synthesiser, MistakesAreNamedWithTheirPlace) {
  // A sign | divides the notes into bars of equal length: with two steps in the others, the lone
  // E4 is refused as bar 3.
  const std::pair<const char*, const char*> cases[] = {
      {"\nnotes: C4 H4", "sound.yaml:2: notes: expected a note such as C4, F#5 or Bb3, found 'H4'"},
      {"notes: C4+", "found ''"},
      {"notes: C4 - | D4 . | E4 |", "bar 3 has 1 steps, not 2"},
      {"{loop: true, notes: C4 . ., tracks: {notes: C4 .}}", "a track of 2 steps does not fit a loop of 3"},
      {"notes: . .", "needs notes"},
      {"{notes: C4, peak: 1.5}", "peak"},
  };
  for (const auto& [yaml, message] : cases) {
    EXPECT_THAT([&] { Play(yaml); }, ThrowsMessage<ContentError>(HasSubstr(message)));
  }
}

TEST(Synthesiser, TheMusicIsEvenUnclippedAndSeamless) {
  test::MountContent();
  for (const char* path : {"music/home", "music/level"}) {
    SCOPED_TRACE(path);
    const std::string& bytes = Assets::Require<AudioClip>(path)->samples();
    // The clip stores 16-bit samples as bytes, left and right by turns, so there are half as many
    // samples as bytes.
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), bytes.size());
    EXPECT_LT(std::ranges::max(samples), 0.9 * INT16_MAX);
    // Both are samples of the left channel, the first and the last. A big jump between them would
    // click when the music repeats.
    EXPECT_LT(std::abs(samples[0] - samples[samples.size() - 2]), 0.02 * INT16_MAX);

    constexpr size_t kTwoSeconds = 2 * kRate * AudioClip::kChannels;
    // Measures whole stretches of two seconds, and leaves out a shorter rest at the end.
    for (size_t start = 0; start + kTwoSeconds <= samples.size(); start += kTwoSeconds) {
      double energy = 0;
      for (size_t i = start; i < start + kTwoSeconds; ++i) energy += std::pow(samples[i] / 32768.0, 2);
      // The mean square as decibels below full scale: each stretch must lie between -21 and -11.
      EXPECT_NEAR(10 * std::log10(energy / kTwoSeconds), -16, 5) << "decibels at sample " << start;
    }
  }
}

}  // namespace
}  // namespace pack::synth
