/*
 * Steps a controller's layers through their states. In each update a layer first takes a pending
 * Play request, then moves its playhead and collects clip events, and then either carries on a
 * fade or looks for a transition that is due. PlayingClips turns where a layer stands into at most
 * four weighted clips. The layers share one set of parameter values and are updated in order, so a
 * trigger that one layer's transition takes is gone for the layers after it.
 */
#include "engine/animation/state_machine.h"

#include "engine/animation/clip_events.h"

namespace engine {
namespace {

using Condition = AnimatorTransition::Condition;

bool Holds(const Condition& condition, double value) {
  switch (condition.test) {
    case Condition::Test::Equal: return value == condition.value;
    case Condition::Test::NotEqual: return value != condition.value;
    case Condition::Test::Less: return value < condition.value;
    case Condition::Test::LessOrEqual: return value <= condition.value;
    case Condition::Test::Greater: return value > condition.value;
    case Condition::Test::GreaterOrEqual: return value >= condition.value;
  }
  return false;
}

// A state that repeats can be left at that point of each round; any other from then on.
bool HasReached(double exit_time, const AnimatorState& state, double before, double now) {
  if (now < exit_time) return false;
  // The first motion alone decides whether a blended state repeats.
  const bool repeats = !state.motions.empty() && state.motions.front().clip->repeats();
  // True only in the update that crosses the point: with an exit time of 0.75, going from 1.7 to
  // 1.8 gives floor(1.05) = 1 against floor(0.95) = 0, while 1.8 to 1.9 gives 1 against 1. An exit
  // time above 1 holds from then on, even for a state that repeats.
  return !repeats || exit_time > 1 || std::floor(now - exit_time) > std::floor(before - exit_time);
}

}  // namespace

void StateMachine::set_controller(Ref<AnimatorController> controller) {
  if (controller == controller_) return;
  // The runs hold plain pointers into the old controller's layers and states, so they go before it
  // is let go.
  layers_.clear();
  controller_ = std::move(controller);
  if (controller_) {
    for (const AnimatorLayer& layer : controller_->layers()) layers_.push_back(RunOf(layer, layer.weight));
  }
  Reset();
}

// Fills `values_` in the order of the parameters, so that one index serves both. Each layer goes
// back to its first state, and its fade and any pending request are dropped.
void StateMachine::Reset() {
  values_.clear();
  for (const AnimatorParameter& parameter : parameters()) values_.push_back(parameter.initial);
  for (LayerRun& run : layers_) run = RunOf(*run.layer, run.weight);
}

std::span<const AnimatorParameter> StateMachine::parameters() const {
  if (!controller_) return {};
  return controller_->parameters();
}

bool StateMachine::HasParameter(std::string_view name, ParameterType type) const {
  const int index = controller_ ? controller_->FindParameter(name) : -1;
  return index >= 0 && parameters()[index].type == type;
}

double StateMachine::Get(std::string_view name) const {
  const int index = controller_ ? controller_->FindParameter(name) : -1;
  return index >= 0 ? values_[index] : 0;
}

void StateMachine::Set(std::string_view name, double value) {
  const int index = controller_ ? controller_->FindParameter(name) : -1;
  // An infinity or NaN is ignored, and the old value stays.
  if (index >= 0 && std::isfinite(value)) values_[index] = value;
}

void StateMachine::SetLayerWeight(int layer, float weight) {
  if (HasLayer(layer)) layers_[layer].weight = Clamp01(weight);
}

void StateMachine::Play(std::string_view state, int layer, std::optional<float> normalized_time) {
  for (int i = 0; i < layer_count(); ++i) {
    // With a negative layer the first one that has the state takes the request; otherwise only the
    // given layer may. A request still pending there is replaced.
    if ((layer >= 0 && i != layer) || !HasState(i, state)) continue;
    layers_[i].requested = Playhead{layers_[i].layer->FindState(state), normalized_time.value_or(0)};
    layers_[i].request_restarts = normalized_time.has_value();
    return;
  }
}

bool StateMachine::HasState(int layer, std::string_view state) const {
  return HasLayer(layer) && layers_[layer].layer->FindState(state) >= 0;
}

AnimatorStateInfo StateMachine::current_state(int layer) const {
  return HasLayer(layer) ? InfoOf(layers_[layer], layers_[layer].current) : AnimatorStateInfo();
}

AnimatorStateInfo StateMachine::next_state(int layer) const {
  return IsInTransition(layer) ? InfoOf(layers_[layer], *layers_[layer].next) : AnimatorStateInfo();
}

Ref<AnimationClip> StateMachine::current_clip(int layer) const {
  if (!HasLayer(layer)) return nullptr;
  return const_cast<AnimationClip*>(BlendAt(layers_[layer], layers_[layer].current)[0].clip);
}

AnimatorStateInfo StateMachine::InfoOf(const LayerRun& run, const Playhead& playhead) const {
  const AnimatorState& state = run.states[playhead.state];
  AnimatorStateInfo info{state.name_hash, state.tag_hash, static_cast<float>(playhead.time)};
  for (const WeightedClip& part : BlendAt(run, playhead)) {
    // The mean of the periods by weight: clips of 1 and 2 seconds at weights 0.25 and 0.75 give
    // 1.75.
    if (part.clip) info.length += part.clip->period() * part.weight;
  }
  return info;
}

// Blended clips share one normalized time, so that their steps fall together.
StateMachine::Blend StateMachine::BlendAt(const LayerRun& run, const Playhead& playhead) const {
  const AnimatorState& state = run.states[playhead.state];
  if (state.motions.empty()) return {};
  const auto part = [&](const AnimatorState::Motion& motion, float weight) {
    return WeightedClip{motion.clip.get(), playhead.time * motion.clip->period(), weight};
  };
  const float value = state.blend_parameter < 0 ? 0 : static_cast<float>(values_[state.blend_parameter]);
  // Needs the motions sorted by threshold. With thresholds 0, 2 and 6, a value of 3 lies between 2
  // and 6, so the share is 0.25 and the weights are 0.75 and 0.25. A value outside the range plays
  // the nearest end alone.
  const auto above = std::ranges::upper_bound(state.motions, value, {}, &AnimatorState::Motion::threshold);
  if (above == state.motions.begin()) return {part(*above, 1)};
  const AnimatorState::Motion& below = *std::prev(above);
  if (above == state.motions.end()) return {part(below, 1)};
  // The threshold below is at most the value and the one above is greater, so the two differ and
  // the share is well defined.
  const float share = InverseLerp(below.threshold, above->threshold, value);
  return {part(below, 1 - share), part(*above, share)};
}

std::array<StateMachine::WeightedClip, 4> StateMachine::PlayingClips(int layer) const {
  const LayerRun& run = layers_[layer];
  if (run.weight <= 0) return {};
  const Blend from = BlendAt(run, run.current);
  const Blend to = run.next ? BlendAt(run, *run.next) : Blend();
  // `next` is set only by Begin and with a duration above zero, so this does not divide by zero.
  const float fade = run.next ? Ease(Easing::Smooth, run.fade_time / run.fade_duration) : 0;

  std::array clips{from[0], from[1], to[0], to[1]};
  // A clip with a blend weight of 0.8 in the current state, on a layer of weight 0.5 with a fade
  // of 0.25, ends at 0.8 * 0.5 * 0.75 = 0.3.
  for (size_t i = 0; i < clips.size(); ++i) clips[i].weight *= run.weight * (i < from.size() ? 1 - fade : fade);
  return clips;
}

void StateMachine::Advance(float seconds, ClipEventQueue& events) {
  for (LayerRun& run : layers_) AdvanceLayer(run, seconds, events);
}

bool StateMachine::TakeRequest(LayerRun& run) {
  const std::optional<Playhead> requested = std::exchange(run.requested, std::nullopt);
  if (!requested) return false;
  // Any request ends a running fade. If it names the current state without a time, the layer
  // simply goes on in that state.
  run.next.reset();
  if (requested->state == run.current.state && !run.request_restarts) return false;
  run.current = *requested;
  return true;
}

void StateMachine::AdvanceLayer(LayerRun& run, float seconds, ClipEventQueue& events) {
  const bool has_jumped = TakeRequest(run);
  const double time_before = run.current.time;
  AdvancePlayhead(run, run.current, seconds, events);
  // No transition is tested after a jump, so the requested state lasts at least until the next
  // update.
  if (has_jumped) return;

  if (run.next) {
    // Both states move on during a fade, and both may give events. Transitions are not looked at
    // until it ends, so only a request cuts it short.
    AdvancePlayhead(run, *run.next, seconds, events);
    run.fade_time += seconds;
    // The next state keeps the time it gained during the fade.
    if (run.fade_time >= run.fade_duration) run.current = *std::exchange(run.next, std::nullopt);
    return;
  }
  if (!run.has_transitions) return;
  for (const uint32_t index : run.layer->leaving[run.current.state]) {
    const AnimatorTransition& transition = run.layer->transitions[index];
    // The first that is due wins, so the order of `leaving` is the order of priority.
    if (IsDue(transition, run, time_before)) return Begin(transition, run);
  }
}

void StateMachine::AdvancePlayhead(const LayerRun& run, Playhead& playhead, float seconds,
                                   ClipEventQueue& events) const {
  const AnimatorState& state = run.states[playhead.state];
  const double speed = state.speed * (state.speed_parameter < 0 ? 1 : values_[state.speed_parameter]);
  const float length = InfoOf(run, playhead).length;
  const double before = playhead.time;
  // At speed 2, a step of 0.1 seconds in a state of length 0.5 adds 0.4. A state without length
  // gains a whole round in each update, so its exit times can still be reached.
  playhead.time += length > 0 ? seconds * speed / length : 1;

  // Of two blended clips only the stronger speaks, or each footfall would sound twice.
  const Blend blend = BlendAt(run, playhead);
  // The comparison serves as the index, and at equal weights the first clip speaks.
  const AnimationClip* clip = blend[blend[1].weight > blend[0].weight].clip;
  // A layer without weight gives no events, though its playhead has moved.
  if (!clip || run.weight <= 0) return;
  // A clip without length is treated as one second long, so that the range of times passed on is
  // not empty.
  const double period = clip->period() > 0 ? clip->period() : 1;
  events.Collect(*clip, before * period, playhead.time * period);
}

bool StateMachine::IsDue(const AnimatorTransition& transition, const LayerRun& run, double time_before) const {
  const auto& conditions = transition.conditions;
  if (transition.from == AnimatorTransition::kAnyState) {
    // Only a trigger restarts a state: any other condition would do so in every frame.
    const auto is_trigger = [&](const Condition& condition) { return IsTrigger(condition); };
    if (transition.to == run.current.state && std::ranges::none_of(conditions, is_trigger)) return false;
  } else if (transition.from != run.current.state) {
    return false;
  }
  const AnimatorState& state = run.states[run.current.state];
  if (transition.exit_time && !HasReached(*transition.exit_time, state, time_before, run.current.time)) return false;
  // Without conditions this is true, so a transition that also has no exit time is due at the
  // first test.
  return std::ranges::all_of(conditions, [&](const Condition& test) { return Holds(test, values_[test.parameter]); });
}

bool StateMachine::IsTrigger(const Condition& condition) const {
  return parameters()[condition.parameter].type == ParameterType::Trigger;
}

void StateMachine::Begin(const AnimatorTransition& transition, LayerRun& run) {
  for (const Condition& condition : transition.conditions) {
    // One setting of a trigger thus starts one transition at most, in whichever layer comes first.
    if (IsTrigger(condition)) values_[condition.parameter] = 0;
  }
  // Without a duration the jump is made at once, and `next` stays empty.
  if (transition.duration <= 0) {
    run.current = {transition.to};
    return;
  }
  run.next = Playhead{transition.to};
  run.fade_time = 0;
  run.fade_duration = transition.duration;
}

}  // namespace engine
