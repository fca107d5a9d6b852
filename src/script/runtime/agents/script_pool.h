// The nodes that run the scripts which configs name, and the pool that reuses them.
#pragma once

#include "config/scripts.h"
#include "core/prelude.h"
#include "script/runtime/calls/call_nodes.h"

namespace mochi {

// Looks its function up at every start, so it outlives a reload. An empty reference succeeds; a broken one logs and
// fails.
class ScriptNode : public tql::FuncBaseCallNode {
 public:
  explicit ScriptNode(const ConfTQL& conf);

  void init() override;
  void defer() override;

  uint32_t module_id() const { return ast->nname2; }
  uint32_t func_id() const { return ast->nname1; }

 private:
  Ref<tql::BehaviorTreeNode> ResolveFunction();

  Ref<tql::FuncCtx> fct_;
};

struct Script {
  static Ref<tql::BehaviorTreeNode> PoolRequest(const ConfScript& conf);
  static Ref<tql::BehaviorTreeNode> PoolRequest(const ConfStandaloneScript& conf) { return PoolRequest(conf.nodes); }
  // Takes any node that has left an agent, whether it came from here or not.
  static void PoolFree(const Ref<tql::BehaviorTreeNode>& node);
  static void PoolRemoveUnused();
  static void PoolClear();

  static inline bool USE_POOL = true;
  static inline int32_t pool_hit = 0;
  static inline int32_t pool_miss = 0;
};

}  // namespace mochi
