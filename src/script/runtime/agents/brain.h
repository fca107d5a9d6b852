// The root node of an agent, under which all its scripts run side by side.
#pragma once

#include "core/prelude.h"
#include "script/runtime/agents/brain_snapshots.h"
#include "script/runtime/blackboard/memory_scope.h"
#include "script/runtime/interpreter.h"

namespace mochi {

using tql::BHS;

class Brain;

// The brain's record of one script.
struct BrainNodeEnv : Object {
  // With SUCCESS or FAILURE when the script ended; RUNNING when it was stopped; NONE when it never ran.
  using OnCompleteCb = Callback<Brain&, BHS>;

  void reset();

  int32_t ID = 0;   // 0 is none, and matches no search.
  int32_t tag = 0;  // Likewise.
  Ref<tql::BehaviorTreeNode> node;
  OnCompleteCb cb;
  Link<SceneObject> inflictor;
  bool running = false;
  bool removed = false;
  tql::Interpreter::OpenCalls open_calls;
};

class Brain : public tql::BehaviorTreeInternalNode {
 public:
  using OnCompleteCb = BrainNodeEnv::OnCompleteCb;

  // Makes an agent the current one for as long as it lives.
  class ActingAs {
   public:
    explicit ActingAs(const Brain& brain, BrainNodeEnv* env = nullptr);
    ActingAs(const ActingAs&) = delete;
    ~ActingAs();
  };

  // Of the innermost script that is running now. Both throw when there is none.
  static Ref<SceneObject> curr_agent();
  static BrainNodeEnv& curr_env();

  void init() override {}
  void deinit() override {}
  void defer() override {}
  // Gives every script a tick. The brain itself never ends.
  BHS execute() override;

  void add(const Ref<tql::BehaviorTreeNode>& node, OnCompleteCb cb = {}, Link<SceneObject> inflictor = {},
           int32_t ID = 0, int32_t tag = 0);
  // Gives one of its scripts a tick at once.
  void runNode(const Ref<tql::BehaviorTreeNode>& node);

  // A script that is in the middle of its tick is removed at the end of the pass.
  void del(const Ref<tql::BehaviorTreeNode>& node);
  void delByID(int32_t ID);
  void delByTag(int32_t tag);
  void stop();
  void reset();

  // It has no script, nor one to remove: a pass of it is RunIdle.
  bool idle() const { return envs_.empty() && pending_removal_.empty(); }
  // What a pass of an idle brain does, as `run` would.
  void RunIdle() {
    snap_shooter->Snapshot();
    currStatus = lastExecuteStatus = BHS::RUNNING;
  }

  bool isRunning(int32_t ID) const { return FindByID(ID).is_set(); }
  bool empty() const { return children.empty(); }
  bool has_pending_removal() const { return !pending_removal_.empty(); }

  Link<SceneObject> agent;
  const Ref<MemoryScope> memory = New<MemoryScope>();
  std::unique_ptr<IBrainSnapShooter> snap_shooter = std::make_unique<EmptySnapShooter>();

 private:
  Ref<BrainNodeEnv> FindByNode(const Ref<tql::BehaviorTreeNode>& node) const;
  Ref<BrainNodeEnv> FindByID(int32_t ID) const;
  // The record stays in envs_ or pending_removal_ while it ticks, which holds it.
  void doRun(BrainNodeEnv& env);
  BHS Tick(BrainNodeEnv& env);
  void doDel(Ref<BrainNodeEnv> env);
  void DelLastFirst(auto matches);
  void Free(const Ref<BrainNodeEnv>& env);

  std::vector<Ref<BrainNodeEnv>> envs_;
  std::vector<Ref<BrainNodeEnv>> pending_removal_;
};

}  // namespace mochi
