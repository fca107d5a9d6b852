/*
 * Plays clips by name, each through a ClipState that holds its time, weight and fade rate.
 * Starting, fading and stopping mostly change those states; Advance then moves the enabled ones
 * on, writes their mix, halts what has ended, starts the next in the queue and fires the events.
 * That order matters, since halting resets the time and weight that the mix needs.
 */
#include "engine/animation/clip_player.h"

#include "engine/reflect/describe.h"
#include "engine/scene/frame.h"
#include "engine/scene/roster.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

const FrameSystem kClipPlayers(Stage::Animation, [] {
  Roster<ClipPlayer>::ForEach(
      [](ClipPlayer& player) { player.Advance(player.unscaled_time ? Time::unscaled_delta() : Time::delta()); });
});

}  // namespace

REGISTER_COMPONENT(ClipPlayer);

void ClipPlayer::Describe(Description<ClipPlayer>& d) {
  d.Property("named_clips", &ClipPlayer::clips, &ClipPlayer::set_clips);
  d.Setter("clips", &ClipPlayer::ReadClips);
  d.Field("clip", &ClipPlayer::default_clip);
  d.Setter("default", [](ClipPlayer& player, const Value& name) {
    // The name is sought among the clips the player has at this point, so they must be there
    // before it.
    player.default_clip = player.GetClip(name.AsText());
    if (!player.default_clip) name.FailExpected("the name of one of the clips");
  });
  d.Field("play_on_enable", &ClipPlayer::play_on_enable);
  d.Field("unscaled_time", &ClipPlayer::unscaled_time);
  d.Shorthand("clip");
  d.Method("Play",
           [](ClipPlayer& player, const std::string& name) { name.empty() ? player.Play() : player.Play(name); });
  // Gives the default clip a state of its own, so that it can also be found and played by name.
  d.AfterRead([](ClipPlayer& player) { player.AddDefaultClip(); });
}

ClipPlayer::NamedClips ClipPlayer::clips() const {
  NamedClips clips;
  for (const Ref<ClipState>& state : states_) clips.emplace_back(state->name(), state->clip());
  return clips;
}

void ClipPlayer::set_clips(const NamedClips& clips) {
  // All states are made anew, so times, weights and bindings start afresh.
  states_.clear();
  for (const auto& [name, clip] : clips) AddClip(clip, name);
}

// A map by name, or a list of clips that go by their own.
void ClipPlayer::ReadClips(const Value& source) {
  if (source.is_scalar()) source.FailExpected("a list or a map of clips");
  for (const Value& entry : source.items()) {
    const auto clip = ReadValue<Ref<AnimationClip>>(entry);
    // An unnamed clip takes its key in the map as its own name, which then holds wherever that
    // clip is used.
    if (clip && clip->name().empty()) clip->set_name(entry.key());
    AddClip(clip, entry.key());
  }
}

void ClipPlayer::AddClip(const Ref<AnimationClip>& clip, std::string_view name) {
  if (!clip) return;
  if (name.empty()) name = clip->name();
  // Adding the same clip under the same name again changes nothing, so one that plays is not
  // interrupted.
  if (GetClip(name) == clip) return;
  // The new state copies the name before the old one is removed, as `name` may point into the
  // state that is about to go.
  Ref<ClipState> added = New<ClipState>(std::string(name), clip);
  RemoveClip(added->name());
  states_.push_back(std::move(added));
}

Ref<ClipState> ClipPlayer::AddDefaultClip() {
  for (const Ref<ClipState>& state : states_) {
    if (state->clip() == default_clip) return state;
  }
  if (!default_clip) return nullptr;
  AddClip(default_clip);
  // No state held this clip, so AddClip has surely appended one, perhaps in place of another clip
  // of the same name.
  return states_.back();
}

void ClipPlayer::RemoveClip(std::string_view name) {
  if (const Ref<ClipState> removed = state(name)) std::erase(states_, removed);
}

Ref<AnimationClip> ClipPlayer::GetClip(std::string_view name) const {
  const Ref<ClipState> found = state(name);
  return found ? found->clip() : nullptr;
}

Ref<ClipState> ClipPlayer::state(std::string_view name) const {
  const auto found = std::ranges::find_if(states_, [&](const Ref<ClipState>& state) { return state->name() == name; });
  return found == states_.end() ? nullptr : *found;
}

bool ClipPlayer::Play() {
  const Ref<ClipState> played = AddDefaultClip();
  return played && Play(played->name());
}

bool ClipPlayer::Play(std::string_view name) {
  const Ref<ClipState> played = state(name);
  if (!played) return false;
  queue_.clear();
  for (size_t i = 0; i < states_.size(); ++i) {
    // Clips cut short are posed at their end before the next frame mixes the new one.
    if (const Ref<ClipState> other = states_[i]; other != played && other->enabled) CutShort(*other);
  }
  // The time is left alone: a clip that plays goes on from where it is, and a halted one stands at
  // 0. Resetting weight and rate ends a fade that was under way.
  played->enabled = true;
  played->weight_ = 1;
  played->fade_rate_ = 0;
  return true;
}

bool ClipPlayer::PlayQueued(std::string_view name) {
  // With nothing to wait for, it plays at once; an unknown name goes the same way, and Play
  // answers false.
  if (!is_playing() || !state(name)) return Play(name);
  queue_.emplace_back(name);
  return true;
}

bool ClipPlayer::CrossFade(std::string_view name, float seconds) {
  const Ref<ClipState> played = state(name);
  if (!played || !is_playing() || seconds <= 0) return Play(name);
  queue_.clear();
  // A clip that starts now fades in from 0, while one that already plays goes on from its present
  // weight.
  if (!std::exchange(played->enabled, true)) played->weight_ = 0;
  for (const Ref<ClipState>& state : states_) {
    // Each rate brings its clip to the goal in the given time. Over 0.3 seconds, a clip at weight
    // 0.4 rises by 2 per second to reach 1, and one at 0.6 falls by 2 per second to reach 0.
    if (state->enabled) state->fade_rate_ = ((state == played ? 1 : 0) - state->weight_) / seconds;
  }
  return true;
}

void ClipPlayer::Stop() {
  queue_.clear();
  for (const Ref<ClipState>& state : states_) Halt(*state);
}

void ClipPlayer::Stop(std::string_view name) {
  if (const Ref<ClipState> stopped = state(name)) Halt(*stopped);
  std::erase(queue_, name);
}

void ClipPlayer::Rewind() {
  for (const Ref<ClipState>& state : states_) state->time = 0;
}

void ClipPlayer::Rewind(std::string_view name) {
  if (const Ref<ClipState> rewound = state(name)) rewound->time = 0;
}

bool ClipPlayer::is_playing() const {
  // A waiting name counts as playing, or Advance would return before StopEnded could start it.
  return !queue_.empty() || std::ranges::any_of(states_, [](const Ref<ClipState>& state) { return state->enabled; });
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
  const Ref<ClipState> found = state(name);
  return found && (found->enabled || std::ranges::count(queue_, name) > 0);
}

void ClipPlayer::Sample() {
  pose_.Begin();
  for (const Ref<ClipState>& state : states_) {
    if (state->enabled) Mix(*state, state->time, state->weight_);
  }
  pose_.EndLayer();
  pose_.Write();
}

void ClipPlayer::Advance(float seconds) {
  if (!is_playing()) return;
  for (const Ref<ClipState>& state : states_) {
    if (!state->enabled) continue;
    // The events between the old time and the new are collected. With a negative speed the time
    // runs backwards, and Collect then passes none.
    const float from = std::exchange(state->time, state->time + seconds * state->speed);
    // The clamp lets a fade out arrive at exactly 0, which StopEnded compares against.
    state->weight_ = Clamp01(state->weight_ + state->fade_rate_ * seconds);
    events_.Collect(*state->clip(), from, state->time);
  }
  // Written before StopEnded, so that a clip that ends in this step still shows its last pose.
  Sample();
  // Before the events, so that one at a clip's end can start that clip again.
  StopEnded();
  events_.Fire(*this);
}

void ClipPlayer::Mix(ClipState& state, float time, float weight) {
  // Bound at the first mix and kept with the state, so a clip that never plays costs no look-up.
  if (!state.binding_) state.binding_ = pose_.Bind(owner(), *state.clip_);
  pose_.Mix(*state.clip_, *state.binding_, time, weight);
}

void ClipPlayer::CutShort(ClipState& state) {
  // Read before Halt sets the time to 0. A clip that has not moved yet leaves no pose behind.
  const bool has_begun = state.time > 0;
  Halt(state);
  if (!has_begun) return;
  pose_.Begin();
  // A repeating clip is left at its start and any other at its end, at full weight.
  Mix(state, state.clip_->repeats() ? 0 : state.length(), 1);
  pose_.EndLayer();
  pose_.Write();
}

void ClipPlayer::StopEnded() {
  bool any_left = false;
  for (const Ref<ClipState>& state : states_) {
    if (!state->enabled) continue;
    const bool is_over = state->clip()->wrap_mode == WrapMode::Once && state->time >= state->length();
    // While a clip fades out, only its weight decides: a Once clip that reaches its end keeps its
    // last pose in the mix until the weight is 0.
    if (state->fade_rate_ < 0 ? state->weight_ == 0 : is_over) Halt(*state);
    any_left |= state->enabled;
  }
  if (any_left || queue_.empty()) return;
  // Halt left the state at time 0 and full weight, so enabling it is enough. A name whose clip is
  // gone by now is just taken off the queue, and the one after it waits for the next call.
  if (const Ref<ClipState> next = state(queue_.front())) next->enabled = true;
  queue_.erase(queue_.begin());
}

// Leaves the state ready to start again, and does not touch the pose.
void ClipPlayer::Halt(ClipState& state) {
  state.enabled = false;
  state.time = 0;
  state.weight_ = 1;
  state.fade_rate_ = 0;
}

void ClipPlayer::OnEnable() {
  Roster<ClipPlayer>::Add(this);
  // Clips that were still enabled when the component was switched off go on instead of giving way
  // to the default.
  if (play_on_enable && !is_playing()) Play();
}

void ClipPlayer::OnDisable() {
  Roster<ClipPlayer>::Remove(this);
  if (!owner().active_in_scene()) Stop();
}

}  // namespace engine
