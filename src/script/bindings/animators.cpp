// Driving and watching animators. An agent's is the first on or below its object.

#include "core/scene/animation_helpers.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene.h"
#include "script/bindings/binder.h"
#include "script/bindings/topics.h"
#include "script/runtime/agents/brain.h"

namespace mochi::bindings {
namespace {

// Searches anew in each call and keeps nothing. Null stands for both a missing agent and one
// without an animator, so callers test the result before use.
Ref<Animator> AnimatorOf(const GameObject& agent) {
  return agent ? agent->GetComponentInChildren<Animator>() : nullptr;
}
std::string NameOf(const GameObject& agent) { return agent ? agent->name() : "null"; }

// Made only by FindLayer, so the animator is not null and the index is not negative.
struct Layer {
  Ref<Animator> animator;
  int index;
};

// `who` names the agent in the errors.
std::optional<Layer> FindLayer(const GameObject& agent, const std::string& layer, const std::string& who) {
  // Each failure is logged here and becomes an empty optional, so callers just fail without
  // logging again.
  const Ref<Animator> animator = AnimatorOf(agent);
  if (!animator) return Failure("Can't find animator in object {0}", who);
  const int index = animator->GetLayerIndex(layer);
  if (index < 0) return Failure("No layer {0} in {1}", layer, who);
  return Layer{animator, index};
}

Outcome WaitAnimatorState(std::string state, GameObject agent, bool debug, std::string layer_name) {
  const std::optional<Layer> layer = FindLayer(agent, layer_name, NameOf(agent));
  if (!layer) return BHS::FAILURE;
  // Checked before the wait begins, since a state that the layer does not have could never become
  // the current one and the wait would go on.
  if (!layer->animator->HasState(layer->index, state))
    return Failure("No animator state {0} in {1}", state, NameOf(agent));
  // The wanted name is hashed once here, and each tick compares only numbers. With `debug` on,
  // every tick of the wait logs a line.
  return Watch(layer->animator, [state, debug, index = layer->index, wanted = NameHash(state)](Animator& animator) {
    const int32_t current = animator.current_state(index).name_hash;
    if (debug && current == wanted) Log::Errorf("success hash {0}", wanted);
    if (debug && current != wanted) Log::Errorf("running hash {0} when looking for {1} ({2})", current, wanted, state);
    return current == wanted;
  });
}

Outcome WaitAnimatorStateWithTag(std::string tag, std::string layer_name, GameObject agent) {
  const std::optional<Layer> layer = FindLayer(agent, layer_name, agent ? agent->path() : "null");
  if (!layer) return BHS::FAILURE;
  // The tag is not checked beforehand as a state's name is: one that no state carries keeps the
  // call running until the animator is gone or the call is stopped.
  return Watch(layer->animator,
               [tag, index = layer->index](Animator& animator) { return animator.current_state(index).IsTag(tag); });
}

// Takes one step in each tick.
struct TriggeredWait {
  // The steps keep a target that is already playing from counting as the trigger's result. Tick 1
  // sets the trigger, tick 2 notes where the animator is heading, tick 3 can find the transition
  // over, and tick 4 is the first that can succeed.
  enum class State { FIRE_TRIGGER, TO_TRANSITION, TRANSITION, WAIT_FOR_STATE };

  bool operator()(Animator& animator) {
    switch (state) {
      case State::FIRE_TRIGGER:
        animator.SetTrigger(trigger);
        state = State::TO_TRANSITION;
        return false;
      case State::TO_TRANSITION:
        // If no transition has begun by now, the hash does not matter, as the next step then
        // passes on `IsInTransition` alone.
        triggered_hash = animator.next_state(layer).name_hash;
        state = State::TRANSITION;
        return false;
      case State::TRANSITION:
        // The second test covers an animator that has reached the triggered state and is already
        // in transition out of it, where waiting for no transition at all could take longer.
        if (!animator.IsInTransition(layer) || animator.current_state(layer).name_hash == triggered_hash) {
          state = State::WAIT_FOR_STATE;
        }
        return false;
      case State::WAIT_FOR_STATE: break;
    }
    // From here on each tick asks only for the target, and the trigger is not set again.
    return animator.IsInState(target, layer);
  }

  // FireAndWait fills the first three by position, so their order matters; the last two start from
  // their defaults and carry the progress from tick to tick.
  std::string trigger;
  std::string target;
  int layer;
  State state = State::FIRE_TRIGGER;
  int32_t triggered_hash = 0;
};

// Every check comes before the trigger is set, which happens in the first poll, so a call that
// fails a check leaves the animator as it was.
Outcome FireAndWait(std::string trigger, std::string state, std::string layer, GameObject agent) {
  const std::string me = "Script_FireAnimatorTriggerAndWaitForAnimatorState";
  if (!agent) return Failure("{0}: game object is null", me);
  const Ref<Animator> animator = AnimatorOf(agent);
  if (!animator) return Failure("{0}: can't find animator in object {1}", me, agent->path());
  if (!animator->HasParameter(trigger, ParameterType::Trigger)) {
    return Failure("{0}: animator in {1} does not have trigger {2}", me, agent->path(), trigger);
  }
  const int index = animator->GetLayerIndex(layer);
  if (index < 0) return Failure("{0}: no layer {1} in {2}", me, layer, agent->path());
  if (!animator->HasState(index, state)) {
    return Failure("{0}: no animator state {1} on layer {2} in {3}", me, state, layer, agent->path());
  }
  return Watch(animator, TriggeredWait{trigger, state, index});
}

std::optional<float> GetCurrentAnimationLength(std::string layer_name) {
  const GameObject agent = Brain::curr_agent();
  const std::optional<Layer> layer = FindLayer(agent, layer_name, NameOf(agent));
  if (!layer) return std::nullopt;
  const Ref<AnimationClip> clip = layer->animator->current_clip(layer->index);
  // An animator with no clip on the layer gives 0 and the call succeeds; only a missing animator
  // or layer makes it fail.
  return clip ? clip->length() : 0.0f;
}

Outcome SetAnimInteger(std::string name, int32_t value) {
  const GameObject agent = Brain::curr_agent();
  const Ref<Animator> animator = AnimatorOf(agent);
  if (!animator) return Failure("Can't find animator in object {0}", NameOf(agent));
  if (!animator->HasParameter(name, ParameterType::Int)) {
    return Failure("Animator in {0} invalid int param: {1}", NameOf(agent), name);
  }
  animator->SetInt(name, value);
  // An empty Outcome is SUCCESS with nothing to poll or undo, so the call ends at once.
  return {};
}

Outcome SetAnimTrigger(std::string name, GameObject agent) {
  if (!agent) return Failure("Script_SetAnimTrigger: agent game object is null");
  const Ref<Animator> animator = AnimatorOf(agent);
  if (!animator) return Failure("Script_SetAnimTrigger: can't find animator on object {0}", agent->path());
  // Fails without logging, unlike the checks around it. It comes before the check of the name, so
  // a wrong trigger on a disabled or inactive animator is not reported.
  if (!animator->enabled() || !animator->owner().active_in_scene()) return BHS::FAILURE;
  if (!animator->HasParameter(name, ParameterType::Trigger)) {
    // The names are gathered only for the message. It gives two paths because the animator may sit
    // on an object below the agent.
    const std::vector<std::string> triggers = AnimatorExtensions::GetParams(*animator, ParameterType::Trigger);
    return Failure(
        "Script_SetAnimTrigger: animator doesn't have trigger with name '{0}' on object {1} found by search from {2}. "
        "Available triggers({3}): {4}",
        name, animator->owner().path(), agent->path(), triggers.size(),
        ::fmt::format("{}", ::fmt::join(triggers, ",")));
  }
  // Does not wait for the animator to react; FireAndWait does.
  animator->SetTrigger(name);
  return {};
}

Outcome WaitUIAnimatorState(std::string path, std::string state_name) {
  // The path is looked up in every tick, so the call can begin before the object exists, and goes
  // back to waiting if it disappears. An object found without an animator of its own fails the
  // call, as its children are not searched. The strings are copied because the poll outlives this
  // function.
  return Poll([=] {
    const GameObject go = Scene::Find(path);
    if (!go) return BHS::RUNNING;
    const Ref<Animator> animator = go->GetComponent<Animator>();
    return animator ? DoneIf(animator->IsInState(state_name)) : BHS::FAILURE;
  });
}

}  // namespace

void BindAnimators(Binder& b) {
  // Shared by the four functions that take a layer. Arguments with defaults must stay at the end
  // of each list, because ArgReader counts defaults from the last argument back. The names must
  // follow the order of the C++ parameters: a wrong count throws when bound, but two swapped names
  // do not.
  const Arg layer("layer", "Movement");
  b.Function("SetAnimInteger", {"name", "value"}, SetAnimInteger);
  b.Function("SetAnimTrigger", {"name", Arg::Agent()}, SetAnimTrigger);
  b.Function("FireAnimatorTriggerAndWaitForAnimatorState", {"trigger", "state", layer, Arg::Agent()}, FireAndWait);
  b.Function("WaitAnimatorState", {"state", Arg::Agent(), {"debug", false}, layer}, WaitAnimatorState);
  b.Function("WaitAnimatorStateWithTag", {"tag", layer, Arg::Agent()}, WaitAnimatorStateWithTag);
  b.Function("GetCurrentAnimationLength", {layer}, GetCurrentAnimationLength);
  b.Function("WaitUIAnimatorState", {"path", "state_name"}, WaitUIAnimatorState);
}

}  // namespace mochi::bindings
