// Tracks that drive the properties of a tree of objects, and events that call methods on its root.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/keyframes.h"
#include "engine/assets/asset.h"
#include "engine/reflect/argument.h"
#include "engine/reflect/value.h"

namespace engine {

// What a clip does at its end. Hold stays on the last pose, and goes on playing.
NAMED_ENUM(WrapMode, Once, Loop, PingPong, Hold);

struct ClipTrack {
  // How the keys' values relate to the one that the property has at rest.
  enum class Mode { Set, Add, Multiply };

  std::string path;
  std::string component;  // A class's name; empty for whichever has the property.
  std::string property;
  int channel = -1;  // -1 for the whole property.
  Mode mode = Mode::Set;
  bool optional = false;  // No warning when the target is missing.
  float delay = 0;
  Keyframes keys;
  SourceLocation where;
};

struct ClipEvent {
  float time = 0;
  std::string method;
  Argument argument;
};

class AnimationClip : public Asset {
 public:
  static void Describe(Description<AnimationClip>& d);

  float length() const { return length_; }
  bool repeats() const { return wrap_mode == WrapMode::Loop || wrap_mode == WrapMode::PingPong; }
  // The time that one round takes: there and back for PingPong.
  float period() const { return wrap_mode == WrapMode::PingPong ? 2 * length_ : length_; }

  const std::vector<ClipTrack>& tracks() const { return tracks_; }
  // In the order of their times.
  const std::vector<ClipEvent>& events() const { return events_; }

  // One of this clip's tracks, after `time` seconds of playing.
  Vec4 Evaluate(const ClipTrack& track, double time) const { return Evaluate(track.keys.view(), track.delay, time); }
  // The same for a track's keys and delay.
  Vec4 Evaluate(const Keyframes::View& keys, float delay, double time) const;

  WrapMode wrap_mode = WrapMode::Once;

 private:
  void ReadSources();
  void ReadTracks(Value source, const Timeline& timeline);
  void ReadEvents(const Value& source, const Timeline& timeline);

  float length_ = 0;
  std::vector<ClipTrack> tracks_;
  std::vector<ClipEvent> events_;

  // Kept only until the length is known.
  Easing easing_ = Easing::Smooth;
  Value track_sources_;
  Value event_sources_;
};

}  // namespace engine
