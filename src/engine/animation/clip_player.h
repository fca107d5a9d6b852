// Plays named clips on its object and those below, one at a time or fading from one to the next.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip_events.h"
#include "engine/animation/pose.h"
#include "engine/reflect/codec.h"
#include "engine/scene/component.h"

namespace engine {

// Where one clip of a player stands.
class ClipState : public Object {
 public:
  ClipState(std::string name, Ref<AnimationClip> clip) : name_(std::move(name)), clip_(std::move(clip)) {}

  const std::string& name() const { return name_; }
  const Ref<AnimationClip>& clip() const { return clip_; }
  float length() const { return clip_->length(); }

  bool enabled = false;  // Whether it plays.
  float time = 0;        // Counts on through loops, and is 0 again once the clip has ended or was stopped.
  float speed = 1;

 private:
  friend class ClipPlayer;

  std::string name_;
  Ref<AnimationClip> clip_;
  std::optional<Pose::Binding> binding_;
  float weight_ = 1;
  float fade_rate_ = 0;  // Weight per second.
};

// Names that the player does not know are ignored, and the calls that start a clip answer false.
class ClipPlayer : public Component {
 public:
  static void Describe(Description<ClipPlayer>& d);

  // Under its own name unless given one. Replaces another clip of that name.
  void AddClip(const Ref<AnimationClip>& clip, std::string_view name = {});
  void RemoveClip(std::string_view name);
  Ref<AnimationClip> GetClip(std::string_view name) const;
  Ref<ClipState> state(std::string_view name) const;
  const std::vector<Ref<ClipState>>& states() const { return states_; }

  // The default clip.
  bool Play();
  // A clip that already plays goes on. Those that it cuts short are left as they would have ended.
  bool Play(std::string_view name);
  // Once nothing else plays.
  bool PlayQueued(std::string_view name);
  bool CrossFade(std::string_view name, float seconds = 0.3f);
  // These leave the objects as they are.
  void Stop();
  void Stop(std::string_view name);
  void Rewind();
  void Rewind(std::string_view name);

  bool is_playing() const;
  bool IsPlaying(std::string_view name) const;

  // Writes the enabled clips at their present times, without events.
  void Sample();
  // The frame calls this.
  void Advance(float seconds);

  void OnEnable() override;
  void OnDisable() override;

  Ref<AnimationClip> default_clip;
  bool play_on_enable = true;  // The default clip.
  bool unscaled_time = false;

 private:
  using NamedClips = OrderedEntries<std::string, Ref<AnimationClip>>;

  NamedClips clips() const;
  void set_clips(const NamedClips& clips);
  void ReadClips(const Value& source);
  Ref<ClipState> AddDefaultClip();

  void Mix(ClipState& state, float time, float weight);
  void CutShort(ClipState& state);
  void StopEnded();
  static void Halt(ClipState& state);

  std::vector<Ref<ClipState>> states_;
  std::vector<std::string> queue_;
  Pose pose_{Pose::Idle::Stays};
  ClipEventQueue events_;
};

}  // namespace engine
