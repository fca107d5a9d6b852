// Up to four numbers that change over time: keys, with a wave on top. Curves, gradients and tracks are made of these.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/animation/easing.h"
#include "engine/math/math.h"

namespace engine {

class Value;

// The stretch of time that a source's keys are written for.
struct Timeline {
  float length = 1;
  bool loops = false;
  Easing easing = Easing::Smooth;  // For the keys that name none.

  // Seconds, a share of the length ("50%") or "end". A mistake is blamed on `source`.
  float ReadTime(std::string_view text, const Value& source) const;
};

// "OutBack" or "out_back".
Easing ReadEasing(std::string_view text, const Value& source);

class Keyframes {
 public:
  struct Key {
    float time = 0;
    Vec4 value{0};
    Easing easing = Easing::Smooth;  // Of the way to this key.
    Vec4 slope{0};
  };

  Keyframes() = default;
  explicit Keyframes(std::vector<Key> keys, const Timeline& timeline = {});

  // A constant, or a map of keys and options.
  static Keyframes Read(const Value& source, Timeline timeline);
  // The latest time that the source gives in seconds.
  static float LastTimeIn(const Value& source);

  // Before the first key and after the last, their values hold.
  Vec4 Evaluate(float time) const;

  class View;
  // What an evaluation reads, for a reader to keep beside its own data: it holds while these keys live unchanged.
  View view() const;

  bool empty() const { return keys_.empty(); }
  // How many channels the source's values had; 0 when each was one number for all.
  int width() const { return width_; }

 private:
  struct Wave {
    Vec4 amplitude{0};
    float cycles = 1;
    float phase = 0;
    float decay = 0;
    float length = 1;

    Vec4 Evaluate(float time) const;
  };
  class Reader;

  void CloseLoop(float length);
  void FindSlopes(bool loops);
  static Vec4 Interpolate(std::span<const Key> keys, float time);

  std::vector<Key> keys_;
  Wave wave_;
  int width_ = 0;
};

class Keyframes::View {
 public:
  // As the keys' own.
  Vec4 Evaluate(float time) const;

 private:
  friend class Keyframes;

  struct Keyed {
    const Key* first = nullptr;
    const Wave* wave = nullptr;  // None when it adds nothing but zeros.
  };

  // A single key without a wave gives its value at every time: it is kept in the place of where the keys lie, so that
  // evaluating it reads nothing else, as for many of a rig's tracks.
  union {
    Keyed keyed_{};
    std::array<float, 4> constant_;
  };
  uint32_t count_ = 0;  // Of the keys.
  bool is_constant_ = false;
};

}  // namespace engine
