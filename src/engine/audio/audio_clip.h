// A sound in the one format that the engine plays: 44,100 frames a second of 16-bit stereo.
#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/asset.h"

namespace engine {

class AudioClip : public Asset {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kFrameBytes = kChannels * sizeof(int16_t);

  static void Describe(Description<AudioClip>& d);

  AudioClip() = default;
  explicit AudioClip(std::string samples) : samples_(std::move(samples)) {}

  // Little-endian, left before right.
  const std::string& samples() const { return samples_; }
  // In seconds.
  float length() const { return static_cast<float>(samples_.size() / kFrameBytes) / kRate; }

 private:
  std::string samples_;
};

}  // namespace engine
