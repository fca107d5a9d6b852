/*
 * Runs the scripts of an agent side by side and takes them off when they end or are removed. A
 * record from a pool shared by all brains holds each script; execute and runNode give it a tick,
 * and any status but RUNNING sends it to doDel, which stops the node, reports to the callback and
 * frees the record. Scripts may remove scripts, even themselves, during a tick, so a running
 * record waits in pending_removal_. A stack of actors tells which agent and script are current.
 */
#include "script/runtime/agents/brain.h"

#include "core/error.h"
#include "script/runtime/agents/script_pool.h"

namespace mochi {
namespace {

using tql::BehaviorTreeNode;
using tql::Interpreter;

struct Actor {
  Link<SceneObject> agent;
  BrainNodeEnv* env;
};

// Shared by all brains, as a script may start another on any agent. The innermost is last.
std::vector<Actor>& Actors() { return Immortal<std::vector<Actor>>(); }

struct EnvPool : std::vector<Ref<BrainNodeEnv>> {};

[[noreturn]] void FailOnStraySignal() { tql::Fail<tql::UserError>("A return or a break has nothing to leave"); }

}  // namespace

// Drops the references too, so that a record in the pool keeps no node or callback alive.
void BrainNodeEnv::reset() {
  ID = tag = 0;
  node = nullptr;
  cb = nullptr;
  inflictor = nullptr;
  running = removed = false;
  open_calls.CutBackTo(0);
}

Brain::ActingAs::ActingAs(const Brain& brain, BrainNodeEnv* env) { Actors().push_back({brain.agent, env}); }

Brain::ActingAs::~ActingAs() { Actors().pop_back(); }

Ref<SceneObject> Brain::curr_agent() {
  Error::Verify(!Actors().empty(), "No agent is running a script");
  return Actors().back().agent;
}

BrainNodeEnv& Brain::curr_env() {
  Error::Verify(!Actors().empty() && Actors().back().env, "No script is running");
  return *Actors().back().env;
}

// The size is read anew at each step, so a script that another one adds during the pass still gets
// its first tick in it.
BHS Brain::execute() {
  // A record that is removed leaves the list at once, so the one behind it misses this pass.
  for (size_t i = 0; i < envs_.size(); ++i) doRun(*envs_[i].get());
  // Stops at a record that is still in its tick, which happens when this pass runs inside that
  // tick; a later pass takes it.
  while (has_pending_removal() && !pending_removal_.back()->running) {
    const Ref<BrainNodeEnv> env = std::move(pending_removal_.back());
    pending_removal_.pop_back();
    doDel(env);
  }
  snap_shooter->Snapshot();
  return BHS::RUNNING;
}

void Brain::add(const Ref<BehaviorTreeNode>& node, OnCompleteCb cb, Link<SceneObject> inflictor, int32_t ID,
                int32_t tag) {
  EnvPool& pool = Immortal<EnvPool>();
  if (pool.empty()) pool.push_back(New<BrainNodeEnv>());
  BrainNodeEnv& env = *envs_.emplace_back(std::move(pool.back()));
  pool.pop_back();
  env.node = node;
  env.cb = std::move(cb);
  env.inflictor = std::move(inflictor);
  env.ID = ID;
  env.tag = tag;
  addChild(node);
}

void Brain::runNode(const Ref<BehaviorTreeNode>& node) {
  const Ref<BrainNodeEnv> env = FindByNode(node);
  Error::Verify(env.is_set(), "The script is not on this agent");
  doRun(*env.get());
  snap_shooter->Snapshot();
}

void Brain::doRun(BrainNodeEnv& env) {
  if (env.removed || !env.node) return;
  if (Tick(env) != BHS::RUNNING) doDel(Ref<BrainNodeEnv>(&env));
}

BHS Brain::Tick(BrainNodeEnv& env) {
  const ActingAs acting(*this, &env);
  Interpreter::OpenCalls::Counting counting(env.open_calls, Interpreter::OpenCalls::Counting::UnlessPassed{});
  const Interpreter::StepBudget budget;
  env.running = true;
  // Lowered on an exception as well; otherwise doDel would go on putting the script off as
  // running.
  const ScopeExit done([&] { env.running = false; });
  const BHS status = env.node->runCatchingSignals();
  if (tql::IsSignal(status)) FailOnStraySignal();
  counting.Passed();
  return status;
}

// Takes the reference by value, since callers pass elements of envs_ and Free erases them from
// there.
void Brain::doDel(Ref<BrainNodeEnv> env) {
  if (!env || env->removed || !env->node) return;
  if (env->running) return pending_removal_.push_back(env);

  // Set before any foreign code runs, so a callback that removes the same script again finds
  // nothing to do.
  env->removed = true;
  // Deferred script code and the callback may throw; the script is gone all the same.
  const ScopeExit free([&] { Free(env); });
  snap_shooter->Snapshot();
  const ActingAs acting(*this, env.get());
  std::erase(children, env->node);
  // Read before stop, which may change it; the callback needs the status from before.
  const BHS status = env->node->currStatus;
  try {
    const Interpreter::OpenCalls::Counting counting(env->open_calls);
    const Interpreter::StepBudget budget;  // For what it defers.
    env->node->stop();
  } catch (const tql::SignalException&) {
    FailOnStraySignal();
  }
  env->cb(*this, status);
}

void Brain::Free(const Ref<BrainNodeEnv>& env) {
  // Copied first, as reset clears the record's own reference.
  const Ref<BehaviorTreeNode> node = env->node;
  std::erase(envs_, env);
  // A script may be marked for removal and then end in the same tick, or be marked twice; no entry
  // may outlive the record's return to the pool.
  std::erase(pending_removal_, env);
  env->reset();
  Immortal<EnvPool>().push_back(env);
  // A node that an error left RUNNING would be resumed by its next user.
  if (node->currStatus != BHS::RUNNING) Script::PoolFree(node);
}

Ref<BrainNodeEnv> Brain::FindByNode(const Ref<BehaviorTreeNode>& node) const {
  const auto found = std::ranges::find_if(envs_, [&](const auto& env) { return env->node == node; });
  return found == envs_.end() ? nullptr : *found;
}

Ref<BrainNodeEnv> Brain::FindByID(int32_t ID) const {
  const auto found = std::ranges::find_if(envs_, [&](const auto& env) { return ID != 0 && env->ID == ID; });
  return found == envs_.end() ? nullptr : *found;
}

// By index, as each callback may add and remove scripts.
void Brain::DelLastFirst(auto matches) {
  for (size_t i = envs_.size(); i-- > 0;) {
    // A callback may shrink the list: if the fifth of five removes three others, indexes 3 to 1
    // are skipped and 0 is still visited.
    if (i < envs_.size() && matches(*envs_[i])) doDel(envs_[i]);
  }
}

// A node that is not on this agent is passed over silently, whereas runNode throws.
void Brain::del(const Ref<BehaviorTreeNode>& node) { doDel(FindByNode(node)); }

void Brain::delByID(int32_t ID) { doDel(FindByID(ID)); }

void Brain::delByTag(int32_t tag) {
  DelLastFirst([tag](const BrainNodeEnv& env) { return tag != 0 && env.tag == tag; });
}

void Brain::stop() {
  DelLastFirst([](const BrainNodeEnv&) { return true; });
}

void Brain::reset() {
  // Comes before the clearing, so deferred code and callbacks still find the blackboard, and what
  // they write there goes too.
  stop();
  memory->Clear();
  pending_removal_.clear();
}

}  // namespace mochi
