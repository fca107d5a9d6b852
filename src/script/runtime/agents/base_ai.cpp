/*
 * Steers an agent's brain from the frame loop and from game code, and turns errors in scripts into
 * exceptions with a script trace. Ticks and immediate first runs go through RunGuarded, whose
 * counter keeps a tick from starting inside another and, after an error, holds later ticks back.
 * HardReset sets the counter to zero and empties the brain.
 */
#include "script/runtime/agents/base_ai.h"

namespace mochi {
namespace {

using tql::Interpreter;

constexpr size_t kLongestNativeTrace = 1000;

}  // namespace

REGISTER_COMPONENT(BaseAi);

void BaseAi::RunGuarded(auto action) {
  const Ref<BaseAi> keep_alive = this;
  // It cuts the stacks back after the error's text has been made of them.
  Interpreter::Checkpoint checkpoint{Interpreter::Checkpoint::UnlessPassed{}};
  // A count, not a flag: a script that adds another to its own agent with run_now takes it from 1
  // to 2 and back to 1.
  ++run_guard_;
  try {
    action();
  } catch (const std::exception& error) {
    throw Exception(GetError(error));
  }
  run_guard_ = std::max(run_guard_ - 1, 0);  // A script may have reset its own agent.
  checkpoint.Passed();
}

BaseAi::Node BaseAi::Add(NodeSpec ns, bool run_now, Brain::OnCompleteCb cb, Link<SceneObject> inflictor, int32_t tag) {
  const Node& node = ns.GetNode();
  brain->add(node, std::move(cb), std::move(inflictor), 0, tag);
  if (run_now) RunGuarded([&] { brain->runNode(node); });
  return node;
}

BaseAi::Node BaseAi::AddUnique(NodeSpec ns, int32_t ID, bool run_now, Brain::OnCompleteCb cb,
                               Link<SceneObject> inflictor, int32_t tag) {
  // The old script goes first, so its callback runs before the new one is added, and a search by
  // id does not meet the old record ahead of the new.
  RemoveByID(ID);
  const Node& node = ns.GetNode();
  brain->add(node, std::move(cb), std::move(inflictor), ID, tag);
  // Unlike in Add, an error in the first tick does not leave the agent standing, as the guard
  // returns to its earlier value on every way out.
  const ScopeExit lower_guard([self = Ref(this), before = run_guard_] { self->run_guard_ = before; });
  if (run_now) RunGuarded([&] { brain->runNode(node); });
  return node;
}

BaseAi::Node BaseAi::AddUnique(NodeSpec ns, bool run_now, Brain::OnCompleteCb cb, Link<SceneObject> inflictor,
                               int32_t tag) {
  // Read before the call below moves ns away; inside the argument list the order would not be
  // certain.
  const int32_t ID = ns.GetId();
  return AddUnique(std::move(ns), ID, run_now, std::move(cb), std::move(inflictor), tag);
}

void BaseAi::Remove(const Node& node) {
  const Interpreter::Checkpoint checkpoint;
  brain->del(node);
}

void BaseAi::RemoveByID(int32_t ID) {
  const Interpreter::Checkpoint checkpoint;
  brain->delByID(ID);
}

void BaseAi::RemoveByTag(int32_t tag) {
  const Interpreter::Checkpoint checkpoint;
  brain->delByTag(tag);
}

void BaseAi::Stop() {
  const Interpreter::Checkpoint checkpoint;
  brain->stop();
}

void BaseAi::OnStep() {
  if (auto_update && !stop_ticks) DoTick();
}

void BaseAi::Tick() {
  if (!stop_ticks) DoTick();
}

void BaseAi::DoTick() {
  // The guard is up either inside a tick of this agent or after an error that no reset has
  // followed.
  if (run_guard_ > 0) return;
  // Without scripts, a pass of the brain puts nothing on the stacks and runs nothing of the agent's: it only shows.
  if (Brain& mind = *brain.get(); mind.idle() && !schedule_rethink) {
    try {
      mind.RunIdle();
    } catch (const std::exception& error) {
      throw Exception(GetError(error));
    }
    return;
  }
  RunGuarded([this] {
    brain->run();
    // At most two passes a tick: the flag is cleared after the second, so a request made during
    // that one is dropped.
    if (!schedule_rethink) return;
    brain->run();
    schedule_rethink = false;
  });
}

void BaseAi::HardReset() {
  const Interpreter::Checkpoint checkpoint;
  // Set before the reset, because callbacks that run while scripts are stopped see this object as
  // the current agent.
  brain->agent = object();
  brain->reset();
  stop_ticks = false;
  run_guard_ = 0;
  OnEvent = nullptr;
}

void BaseAi::OnRelease() {
  Stop();
  HardReset();
}

std::string BaseAi::GetError(const std::exception& error) {
  const auto* ours = dynamic_cast<const Exception*>(&error);
  std::string trace = ours ? ours->trace().ToString() : "";
  if (trace.size() > kLongestNativeTrace) trace.replace(kLongestNativeTrace, std::string::npos, "...");
  const std::optional<Interpreter::CallStackInfo> place = Interpreter::instance().TakeErrorPlace();
  return ::fmt::format("{} \n{}; tql : {}; at {};\n{}", error.what(), TryToGuessContext(), GetScriptStackTrace(),
                       place ? Describe(*place) : "?", trace);
}

std::string BaseAi::Describe(const Interpreter::CallStackInfo& call) {
  return ::fmt::format("{}({}) in {}({})@{}", call.func_id, call.func_name, call.module_id, call.module_name,
                       call.line_num);
}

std::string BaseAi::GetScriptStackTrace() {
  std::string trace;
  for (const auto& call : Interpreter::instance().GetCallStackInfo()) trace += Describe(call) + " > ";
  return trace;
}

}  // namespace mochi
