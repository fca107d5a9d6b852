// What steers scripts themselves: an agent's state and its scripts, checks, messages and waits.

#include "core/scene/components.h"
#include "engine/services/application.h"
#include "script/bindings/agent_parts.h"
#include "script/bindings/binder.h"
#include "script/bindings/topics.h"
#include "script/runtime/agents/ai.h"

namespace mochi::bindings {
namespace {

using State = EnumScriptState;
using Script = Ref<tql::FuncCtx>;

// The cat asks after its state in every tick.
Ref<Ai> AiOf(const GameObject& agent) {
  // One slot serves the calls for every agent. A call for another agent searches again and takes
  // the slot over, so asking for A, B and A in turn makes three searches. An agent with no Ai is
  // searched again each time, as a null find leaves nothing to keep.
  static AgentPart<Ai> ai;
  if (Ref<Ai> kept = ai.Kept(agent)) return kept;
  Ref<Ai> found = AsComponent<Ai>(agent);
  ai.Keep(found);
  return found;
}

// With `provided` given, this sets the state only if the agent is still in that one: provided
// NORMAL while the state is OVERRIDE changes nothing and asks for no rethink. Setting the state
// that the agent already has still asks for one.
void StateSet(State state, State provided, GameObject agent) {
  const Ref<Ai> ai = AiOf(agent);
  if (provided != State::NONE && provided != ai->state()) return;
  ai->set_state(state);
  ai->schedule_rethink = true;
}

// More than a question: a match also zeroes `state_set_frame`, which CheckState leaves alone.
BHS StateIs(State state, GameObject agent) {
  const Ref<Ai> ai = AiOf(agent);
  if (ai->state() == state) ai->state_set_frame = 0;
  return SucceedIf(ai->state() == state);
}

Outcome WaitState(State state, GameObject agent) {
  return Watch(AiOf(agent), [state](Ai& ai) { return ai.state() == state; });
}

// Succeeds in the first tick that finds a state other than the one at the start of the call. A
// state that changes and returns between two ticks goes unnoticed. The callables share one Seen,
// so that what the poll notes is there for the other two.
Outcome StateChanged(GameObject agent) {
  struct Seen {
    Link<Ai> ai;
    State current = State::NONE;
    State before = State::NONE;  // Of the change that a view has not shown yet.
  };
  const auto seen = std::make_shared<Seen>(Seen{AiOf(agent), AiOf(agent)->state()});
  Outcome outcome = Poll([seen] {
    if (!seen->ai) return BHS::FAILURE;
    const State now = seen->ai->state();
    if (now == seen->current) {
      Log::Errorf("Script_StateChanged: still {0} - do nothing", EnumName(now));
      return BHS::RUNNING;
    }
    Log::Errorf("Script_StateChanged: caught state changed: {0} -> {1}", EnumName(seen->current), EnumName(now));
    seen->before = std::exchange(seen->current, now);
    return BHS::SUCCESS;
  });
  // The node keeps `inspect` after the call has ended, so clearing the link is what makes it
  // answer "null" from then on.
  outcome.on_end = [seen] { seen->ai = nullptr, seen->current = State::NONE; };
  outcome.inspect = [seen] {
    if (!seen->ai) return std::string("null (not inited?)");
    if (seen->before == State::NONE) return Format("({0})", EnumName(seen->current));
    // A view shows a change once: showing it clears `before`, and the next view gives only the
    // current state.
    return Format("({0} -> {1})", EnumName(std::exchange(seen->before, State::NONE)), EnumName(seen->current));
  };
  return outcome;
}

// It only asks. The agent's own script answers, by setting OVERRIDE.
Outcome SetOverrideStateTemp(bool smoothly, GameObject agent) {
  AiOf(agent)->set_state(smoothly ? State::TO_OVERRIDE_SOFT : State::TO_OVERRIDE_HARD);
  Outcome outcome = WaitState(State::OVERRIDE, agent);
  // One Outcome both waits and undoes: only the undo of the Outcome that Restore makes is moved
  // into the waiting one. It sets NORMAL whatever the state is by then.
  outcome.undo = Restore(AiOf(agent), [](Ai& ai) { ai.set_state(State::NORMAL); }).undo;
  return outcome;
}

BaseAi::Node Start(const Script& script, const GameObject& agent, int32_t tag) {
  const Ref<Ai> ai = AiOf(agent);
  // Each start runs a clone of its own, so one script can be started several times.
  const Script own = script->AutoClone();
  own->Retain();  // The brain releases it.
  return ai->Add(BaseAi::Node(own->GetNode()), /*run_now=*/false, {}, {}, tag);
}

Outcome StartScriptTemp(Script script, GameObject agent, int32_t tag) {
  // The capture calls Start as the script's call begins, not when the block ends. The undo removes
  // just this node, while RemoveScriptByTag goes by the tag.
  return Restore(AiOf(agent), [node = Start(script, agent, tag)](Ai& ai) { ai.Remove(node); });
}

Outcome Wait(float sec) {
  // Started at 10.0 with 0.5 seconds, it succeeds in the first tick at 10.5 or later. Zero or less
  // succeeds in the first tick.
  return Poll([sec, start = Time::time()] { return DoneIf(Time::time() - start >= sec); });
}

void BindStates(Binder& b) {
  b.Function("StateIs", {"state", Arg::Agent()}, StateIs);
  b.Function("StateSet", {"state", {"provided", State::NONE}, Arg::Agent()}, StateSet);
  b.Function("StateChanged", {Arg::Agent()}, StateChanged);
  b.Function("WaitState", {"state", Arg::Agent()}, WaitState);
  // Gives the script a boolean and succeeds either way, where StateIs fails on a mismatch.
  b.Function("CheckState", {"state", Arg::Agent()},
             [](State state, GameObject agent) { return AiOf(agent)->state() == state; });
  b.Function("SetOverrideStateTemp", {"smoothly", Arg::Agent()}, SetOverrideStateTemp);
}

void BindScripts(Binder& b) {
  b.Function("agent", {}, Brain::curr_agent);
  b.Function("self", {}, Brain::curr_agent);
  b.Function("StartScript", {"script", Arg::Agent(), {"tag", 0}},
             [](Script script, GameObject agent, int32_t tag) { Start(script, agent, tag); });
  b.Function("StartScriptTemp", {"script", Arg::Agent(), {"tag", 0}}, StartScriptTemp);
  b.Function("RemoveScriptByTag", {"tag", Arg::Agent()},
             [](int32_t tag, GameObject agent) { AiOf(agent)->RemoveByTag(tag); });
}

void BindChecksAndWaits(Binder& b) {
  b.Function("Check", {"cond"}, SucceedIf);
  b.Function("Throw", {"msg"}, [](std::string msg) { throw Exception(msg); });
  b.Function("Error", {"msg"}, [](std::string msg) { Log::Error("SCRIPT:" + msg); });
  b.Function("DebugBreak", {}, Application::BreakIntoDebugger);
  // Scripts may call these, but they are switched off.
  b.Function("Warn", {"msg"}, [](std::string) {});
  b.Function("Debug", {"msg"}, [](std::string) {});
  b.Function("VarDump", {"val"}, [](Ignored) {});

  b.Function("Wait", {"sec"}, Wait);
  // The length is drawn once, as the call begins, and not again in each tick.
  b.Function("WaitRandomSeconds", {"min", "max"}, [](float min, float max) { return Wait(Random::Float(min, max)); });
  // The first poll finds false, leaves true and keeps running; the second succeeds.
  b.Function("WaitNextFrame", {},
             [] { return Poll([waited = false]() mutable { return DoneIf(std::exchange(waited, true)); }); });
}

}  // namespace

// The order of these calls does not reach scripts, as `Binder::Define` sets its own. A name added
// here must also be in the list given to it, or it throws.
void BindAgents(Binder& b) {
  BindStates(b);
  BindScripts(b);
  BindChecksAndWaits(b);
}

}  // namespace mochi::bindings
