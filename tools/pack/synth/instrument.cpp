/*
 * Builds a note by adding sine waves that fade at their own speeds, with a band of filtered noise
 * beside them. PlayNote looks the instrument up in a fixed table, then works out each sample in
 * turn: the pitch of the moment, the partials, the noise, the optional mouth filter and last the
 * envelope. The phase, the noise source and the filters belong to one call and carry over from
 * sample to sample, so samples must be made in order. Nothing is kept between calls, so equal
 * arguments give equal samples.
 */
#include "pack/synth/instrument.h"

#include <random>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"

namespace pack::synth {
namespace {

using namespace engine;

constexpr float kRate = AudioClip::kRate;
// As a decay this leaves the level at practically 1 for the whole note, so only the envelope
// shapes it.
constexpr float kSteady = 1e6f;

// A partial falls to about a third of its level in each `decay` seconds.
struct Partial {
  float ratio;
  float level;
  float decay;
};

struct Timbre {
  std::vector<Partial> partials;
  // At level 0 PlayNote skips the noise. The decay still has to differ from 0, as LevelAt divides
  // by it.
  Partial noise{1, 0, 1};  // A band of noise round this multiple of the pitch.
  float attack = 0.003f;   // In seconds, as is the release.
  float release = 0.3f;
  float bend = 0;  // Semitones off the pitch at the start, which soon settle.
  float vibrato = 0;
  float flutter = 0;   // Pulses in a second.
  bool mouth = false;  // Opens and closes over the note.
};

const Timbre& TimbreOf(Instrument instrument) {
  using enum Instrument;
  // Built on the first call and never changed after that, so the returned reference stays valid.
  static const std::map<Instrument, Timbre> timbres = {
      {Marimba, {.partials = {{1, 1, 0.3f}, {4, 0.28f, 0.06f}, {9.9f, 0.05f, 0.015f}}, .release = 0.5f}},
      {MusicBox,
       {.partials = {{1, 1, 0.7f}, {2, 0.14f, 0.35f}, {3.01f, 0.05f, 0.2f}, {5.4f, 0.05f, 0.04f}}, .release = 1.1f}},
      {Bell,
       {.partials = {{1, 1, 0.5f}, {2.005f, 0.35f, 0.3f}, {2.76f, 0.2f, 0.16f}, {5.4f, 0.07f, 0.07f}},
        .release = 0.9f}},
      {Keys,
       {.partials = {{1, 1, 1.1f}, {2, 0.3f, 0.6f}, {3, 0.1f, 0.3f}, {7, 0.025f, 0.05f}},
        .attack = 0.006f,
        .release = 0.4f}},
      {Pluck,
       {.partials = {{1, 1, 0.35f}, {2, 0.55f, 0.2f}, {3, 0.3f, 0.11f}, {4, 0.16f, 0.07f}, {6, 0.06f, 0.03f}},
        .release = 0.14f}},
      {Bass,
       {.partials = {{1, 1, 0.9f}, {2, 0.45f, 0.4f}, {3, 0.18f, 0.2f}, {4, 0.06f, 0.1f}},
        .attack = 0.008f,
        .release = 0.12f}},
      {Pad,
       {.partials = {{1, 0.6f, kSteady}, {1.004f, 0.3f, kSteady}, {1.997f, 0.18f, kSteady}, {3.005f, 0.05f, kSteady}},
        .attack = 0.6f,
        .release = 0.7f}},
      {Flute,
       {.partials = {{1, 0.8f, 4}, {2, 0.16f, 4}, {3, 0.05f, 4}},
        .noise = {2, 0.03f, 0.15f},
        .attack = 0.05f,
        .release = 0.15f,
        .vibrato = 0.12f}},
      {Pop, {.partials = {{1, 1, 0.04f}, {2, 0.08f, 0.02f}}, .attack = 0.002f, .release = 0.1f, .bend = -10}},
      {Wood,
       {.partials = {{1, 1, 0.025f}, {2.6f, 0.35f, 0.012f}},
        .noise = {3, 0.2f, 0.005f},
        .attack = 0.001f,
        .release = 0.08f}},
      {Drum, {.partials = {{1, 1, 0.09f}, {2, 0.15f, 0.03f}}, .release = 0.2f, .bend = 14}},
      {Shaker, {.noise = {1, 1, 0.035f}, .attack = 0.012f, .release = 0.08f}},
      {Whoosh, {.noise = {1, 1, 0.6f}, .attack = 0.09f, .release = 0.16f}},
      {Crunch,
       {.partials = {{0.25f, 0.3f, 0.03f}},
        .noise = {1, 1.4f, 0.07f},
        .attack = 0.001f,
        .release = 0.16f,
        .flutter = 47}},
      {Boom, {.partials = {{1, 1, 0.2f}, {1.6f, 0.3f, 0.12f}}, .noise = {4, 0.8f, 0.16f}, .release = 0.6f, .bend = 18}},
      {Meow,
       {.partials = {{1, 0.6f, 2}, {2, 0.6f, 2}, {3, 0.45f, 2}, {4, 0.3f, 2}, {5, 0.2f, 2}, {6, 0.12f, 2}},
        .attack = 0.07f,
        .release = 0.14f,
        .bend = -5,
        .vibrato = 0.15f,
        .mouth = true}},
      {Purr,
       {.partials = {{1, 0.5f, kSteady}},
        .noise = {2, 0.8f, kSteady},
        .attack = 0.25f,
        .release = 0.3f,
        .flutter = 25}},
  };
  const auto found = timbres.find(instrument);
  // Reached by a value of the enum that has no row in the table, so a new instrument needs both.
  if (found == timbres.end()) throw std::invalid_argument("instrument: expected a name");
  return found->second;
}

// A two-pole state-variable filter, which stays stable while its frequency moves.
class Resonator {
 public:
  // Takes one sample and leaves the results in `band` and `low`. It must run once for each sample,
  // since the states carry the past of the signal.
  void Feed(float input, float frequency) {
    constexpr float kDamping = 0.6f;
    // The tangent runs to infinity at half the sample rate. The cap at 0.4 of the rate keeps the
    // gain below about 3.1.
    const float gain = std::tan(kPi * std::min(frequency / kRate, 0.4f));
    // Solves for the new band from the old states in one step, without a delay in the loop. `low`
    // needs this new band, and the states may only move on once both outputs are known.
    band = (band_state_ + gain * (input - low_state_)) / (1 + gain * (gain + kDamping));
    low = low_state_ + gain * band;
    band_state_ = 2 * band - band_state_;
    low_state_ = 2 * low - low_state_;
  }

  float band = 0;
  float low = 0;

 private:
  float band_state_ = 0;
  float low_state_ = 0;
};

// The same hiss on every machine and in every run, about equally loud at every pitch.
class NoiseBand {
 public:
  float Next(float frequency) {
    // 2.0f comes first so that the division is done in floats. The result lies between about -1
    // and 1.
    filter_.Feed(2.0f * source_() / source_.max() - 1, frequency);
    // The band gets narrower as the frequency falls and lets less noise through. The factor makes
    // up for it: 1 at 2000 Hz, 2 at 500 Hz.
    return filter_.band * std::sqrt(2000 / frequency);
  }

 private:
  // Starts from the default seed. The standard fixes this engine's numbers, which it does not do
  // for its distributions.
  std::minstd_rand source_;
  Resonator filter_;
};

// The whole cycles are dropped while still in double, as a float would lose the fraction once the
// count grows large.
float Wave(double cycles) { return std::sin(2 * kPi * static_cast<float>(cycles - std::floor(cycles))); }

float LevelAt(const Partial& partial, float time) { return partial.level * std::exp(-time / partial.decay); }

// Starts and ends at 0, so that no note clicks.
float Envelope(const Timbre& timbre, float time, float held) {
  // Squared below, so halfway through the release the level is down to a quarter.
  const float remaining = 1 - InverseLerp(held, held + timbre.release, time);
  // With flutter the level swings between 0.1 and 1.
  const float pulse = timbre.flutter > 0 ? 0.55f + 0.45f * Wave(time * timbre.flutter) : 1;
  return glm::smoothstep(0.0f, timbre.attack, time) * remaining * remaining * pulse;
}

}  // namespace

// `seconds` must be more than 0, because the progress divides by it. The result is longer than
// that by the instrument's release: a Marimba held for 0.4 seconds gives 0.9 seconds of samples.
std::vector<float> PlayNote(Instrument instrument, float pitch, float end_pitch, float seconds) {
  constexpr float kHighestPartial = 12000, kBendSeconds = 0.025f, kVibratoRate = 5.2f;
  const Timbre& timbre = TimbreOf(instrument);
  std::vector<float> samples(CeilToInt((seconds + timbre.release) * kRate));
  NoiseBand noise;
  Resonator mouth;
  double cycles = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const float time = i / kRate, progress = Clamp01(time / seconds);
    // The bend shrinks to a third every 25 milliseconds: a Pop starts 10 semitones low and is only
    // about 0.2 low after a tenth of a second. Vibrato grows to its full depth over the first
    // third of a second.
    const float semitones = Lerp(pitch, end_pitch, progress) + timbre.bend * std::exp(-time / kBendSeconds) +
                            timbre.vibrato * Clamp01(time * 3) * Wave(time * kVibratoRate);
    // Pitch 69 is the A at 440 Hz, and 12 semitones double the frequency, so 81 gives 880 Hz.
    const float frequency = 440 * std::exp2((semitones - 69) / 12);
    // The phase is summed up because the frequency moves; time multiplied by the current frequency
    // would jump. It is not wrapped to one cycle here, as a partial with a ratio such as 2.005
    // would then click at each wrap.
    cycles += frequency / kRate;

    float sample = 0;
    for (const Partial& partial : timbre.partials) {
      // A sine above half the sample rate would fold back as a false lower tone, so high partials
      // are left out: at 1760 Hz the seventh of Keys would lie at 12320 Hz.
      if (frequency * partial.ratio < kHighestPartial) sample += LevelAt(partial, time) * Wave(cycles * partial.ratio);
    }
    if (timbre.noise.level > 0) sample += LevelAt(timbre.noise, time) * noise.Next(frequency * timbre.noise.ratio);
    if (timbre.mouth) {
      // The square root opens the mouth quickly and closes it slowly: 700 Hz at the start, 2600 Hz
      // after a quarter of the note, and back to 700 Hz at its end.
      mouth.Feed(sample, Lerp(700, 2600, std::sin(kPi * std::sqrt(progress))));
      sample = mouth.low;
    }
    samples[i] = sample * Envelope(timbre, time, seconds);
  }
  return samples;
}

}  // namespace pack::synth
