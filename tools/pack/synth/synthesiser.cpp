/*
 * Mixes a score into stereo samples and bakes them as 16-bit sound. One buffer passes through all
 * the stages: each track adds its notes, the reverb adds its echoes, a loop folds its tail back to
 * the start, and the result is trimmed and scaled to the peak. The order matters, since the
 * reverb's tail must exist before it can be folded, and the loudest sample is known only when
 * nothing more is added. The score must have passed its checks after reading, which the baker's
 * use of ReadValue sees to.
 */
#include "pack/synth/synthesiser.h"

#include "engine/audio/audio_clip.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/describe.h"
#include "pack/asset_baker.h"

namespace pack::synth {
namespace {

using namespace engine;
using Stereo = std::vector<Vec2>;

constexpr double kReverbSeconds = 2;
constexpr float kSilence = 0.002f;  // Of the peak.

size_t Frames(double seconds) { return ToInt<size_t>(std::round(seconds * AudioClip::kRate)); }

void AddTrack(const Score& score, const Track& track, Stereo& mix) {
  // The squares of the two gains add up to 1, so a sound keeps its power wherever it is placed:
  // the middle gives each side 0.71, and -1 gives the left all.
  const float angle = (Clamp(track.pan, -1, 1) + 1) * kPi / 4;
  const Vec2 gain = Vec2(std::cos(angle), std::sin(angle)) * track.volume;
  // Lives for one track, so the key can leave out the instrument and the transposition. Strength
  // is left out too, as it is applied while mixing.
  std::map<std::tuple<int, int, size_t>, std::vector<float>> played;  // Music has few different notes.
  // In a loop of 16 steps a track of 8 plays at the offsets 0 and 8. Otherwise each track plays
  // once.
  const int end = score.loop ? score.total_steps() : track.list.steps;
  for (int offset = 0; offset < end; offset += track.list.steps) {
    for (const Note& note : track.list.notes) {
      const double start = score.TimeOf(offset + note.start);
      const double held = score.TimeOf(offset + note.start + note.length) - start;
      std::vector<float>& samples = played[{note.pitch, note.end_pitch, Frames(held)}];
      if (samples.empty()) {
        samples = PlayNote(track.instrument, note.pitch + track.transpose, note.end_pitch + track.transpose, held);
      }
      const size_t first = Frames(start + note.place_in_chord * track.strum);
      // Only ever grows, so a short note cannot cut off what already rings beyond it.
      mix.resize(std::max(mix.size(), first + samples.size()));
      for (size_t i = 0; i < samples.size(); ++i) mix[first + i] += gain * (samples[i] * note.strength);
    }
  }
}

// Schroeder's: damped echoes side by side, then smeared. The two ears get slightly different rooms.
std::vector<float> RoomFor(const Stereo& dry, int ear) {
  constexpr float kFeedback = 0.76f, kBrightness = 0.55f, kSmear = 0.5f, kLevel = 0.1f;
  constexpr float kAgainstDenormals = 1e-12f;
  std::vector<float> wet(dry.size());
  // Each line is a ring: the value read at `at` was written one full delay earlier, and is then
  // replaced by the new input plus its own faded echo. The lengths differ so that the echoes do
  // not fall together.
  for (const int delay : {1123, 1259, 1373, 1481, 1571, 1693}) {
    std::vector<float> line(delay + 31 * ear);
    float damped = 0;
    for (size_t i = 0, at = 0; i < dry.size(); ++i, at = at + 1 == line.size() ? 0 : at + 1) {
      wet[i] += line[at] * kLevel;
      // Smooths what is fed back, so high tones die away sooner than low ones.
      damped += (line[at] - damped) * kBrightness;
      // The tiny constant keeps a fading line from sinking into denormal numbers, which many
      // processors handle slowly.
      line[at] = dry[i].x + dry[i].y + damped * kFeedback + kAgainstDenormals;
    }
  }
  for (const int delay : {523, 347, 211}) {
    std::vector<float> line(delay + 13 * ear);
    for (size_t i = 0, at = 0; i < wet.size(); ++i, at = at + 1 == line.size() ? 0 : at + 1) {
      // An all-pass stage, which spreads the echoes in time but leaves the balance of tones alone.
      // The new value is worked out from the old one before the exchange stores it; the next line
      // reads the new one.
      const float delayed = std::exchange(line[at], wet[i] + line[at] * kSmear);
      wet[i] = delayed - line[at] * kSmear;
    }
  }
  return wet;
}

void AddReverb(Stereo& mix, float amount) {
  // RoomFor returns as many frames as it gets, so the room for the tail must be added first.
  mix.resize(mix.size() + Frames(kReverbSeconds));
  const std::vector<float> left = RoomFor(mix, 0), right = RoomFor(mix, 1);
  for (size_t i = 0; i < mix.size(); ++i) mix[i] += Vec2(left[i], right[i]) * amount;
}

void WrapAround(Stereo& mix, size_t length) {
  // The remainder lets a tail longer than the loop go round several times.
  for (size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
  mix.resize(length);
}

float LevelOf(Vec2 frame) { return std::max(std::abs(frame.x), std::abs(frame.y)); }

}  // namespace

Stereo Synthesise(const Score& score) {
  Stereo mix;
  for (const Track& track : score.tracks) AddTrack(score, track, mix);
  if (score.reverb > 0) AddReverb(mix, score.reverb);
  // Measured on the plain grid, because TimeOf would add the swing to an odd number of steps.
  if (score.loop) WrapAround(mix, Frames(static_cast<double>(score.step) * score.total_steps()));

  float loudest = 0;
  for (const Vec2& frame : mix) loudest = std::max(loudest, LevelOf(frame));
  // Also guards what follows: the scaling divides by the loudest level, and the trimming stops at
  // the loudest frame at the latest, so it cannot empty the mix. A loop is not trimmed, as that
  // would change its period.
  if (loudest == 0) throw Exception("the sound is silent");
  while (!score.loop && LevelOf(mix.back()) < loudest * kSilence) mix.pop_back();
  for (Vec2& frame : mix) frame *= score.peak / loudest;
  return mix;
}

const AssetBaker kSound("Sound", "AudioClip", [](const Value& source) {
  std::string bytes;
  for (const Vec2& frame : Synthesise(ReadValue<Score>(source))) {
    for (const float level : {frame.x, frame.y}) {
      // The peak is at most 1, so the sample lies within 32767 either way. Its low byte goes
      // first, left before right.
      const int sample = RoundToInt(level * INT16_MAX);
      bytes += static_cast<char>(sample);
      bytes += static_cast<char>(sample >> 8);
    }
  }
  Value fields = Value::Map();
  fields.Set("samples", Value::Text(std::move(bytes)));
  return fields;
});

}  // namespace pack::synth
