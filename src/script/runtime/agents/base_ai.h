// The component that makes a scene object an agent: one that runs scripts, with a tick in every frame.
//
// An error in a script leaves as an exception that carries the script's call stack. The agent then stands still until
// HardReset; other agents are not harmed.
#pragma once

#include "core/entity.h"
#include "script/runtime/agents/brain.h"
#include "script/runtime/agents/node_spec.h"

namespace mochi {

class BaseAi : public EntityComponent {
 public:
  using Node = Ref<tql::BehaviorTreeNode>;

  // With `run_now` the script takes its first tick inside this call, and may have ended by its return.
  Node Add(NodeSpec ns, bool run_now = false, Brain::OnCompleteCb cb = {}, Link<SceneObject> inflictor = {},
           int32_t tag = 0);
  // These replace the script that has the same id.
  Node AddUnique(NodeSpec ns, int32_t ID, bool run_now, Brain::OnCompleteCb cb = {}, Link<SceneObject> inflictor = {},
                 int32_t tag = 0);
  Node AddUnique(NodeSpec ns, bool run_now = false, Brain::OnCompleteCb cb = {}, Link<SceneObject> inflictor = {},
                 int32_t tag = 0);

  bool IsRunning(int32_t ID) const { return brain->isRunning(ID); }
  void Remove(const Node& node);
  void RemoveByID(int32_t ID);
  void RemoveByTag(int32_t tag);
  void Stop();

  // One more tick, unless ticks are stopped.
  void Tick();
  // Stops every script, clears the blackboard, and lets the agent run again after an error.
  virtual void HardReset();
  void EventFire(const std::string& name) const { OnEvent(name); }

  // The error's text, the script's calls, innermost first, and the place in the scripts where it arose.
  static std::string GetError(const std::exception& error);
  static std::string GetScriptStackTrace();
  static std::string TryToGuessContext() { return "?"; }

  void OnCreate() override { HardReset(); }
  void OnStep() override;
  void OnRelease() override;

  const Ref<Brain> brain = New<Brain>();
  bool schedule_rethink = false;  // Asks for a second pass in this tick.
  bool stop_ticks = false;
  bool auto_update = true;
  Callback<const std::string&> OnEvent;

 private:
  // When the action throws, the guard stays up.
  void RunGuarded(auto action);
  // One pass of the brain, and a second one when it was asked for; nothing inside a tick of this agent.
  void DoTick();
  static std::string Describe(const tql::Interpreter::CallStackInfo& call);

  int32_t run_guard_ = 0;
};

}  // namespace mochi
