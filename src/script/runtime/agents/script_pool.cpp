/*
 * Hands out nodes that run the script function named by a config, and takes them back for reuse.
 * PoolRequest marks an entry busy and PoolFree clears the mark; in between, a ScriptNode resolves
 * its function in init() and lets go of it in defer().
 */
#include "script/runtime/agents/script_pool.h"

#include "core/log.h"
#include "script/runtime/ast/ast_util.h"
#include "script/runtime/calls/func_ctx.h"
#include "script/runtime/nodes/builtin_nodes.h"

namespace mochi {
namespace {

using tql::BehaviorTreeNode;

struct PoolItem {
  ConfScript conf;
  Ref<BehaviorTreeNode> node;
  bool busy;
};

std::vector<PoolItem>& Pool() { return Immortal<std::vector<PoolItem>>(); }

Ref<BehaviorTreeNode> PoolFindFree(const ConfScript& conf) {
  for (PoolItem& item : Pool()) {
    if (item.busy || item.conf != conf) continue;
    item.busy = true;
    ++Script::pool_hit;
    return item.node;
  }
  return nullptr;
}

// The entry starts busy because its node goes straight to the caller. One conf can have several
// entries, one for each use at the same time.
void PoolAdd(const ConfScript& conf, const Ref<BehaviorTreeNode>& node) {
  ++Script::pool_miss;
  Pool().push_back({conf, node, true});
}

}  // namespace

ScriptNode::ScriptNode(const ConfTQL& conf) : FuncBaseCallNode(New<tql::AST_Call>()) {
  ast->nname1 = conf.fn;
  ast->nname2 = conf.mod_id;
}

void ScriptNode::init() {
  if (fct_) {  // An error cut its first tick short, and left the function half run.
    fct_ = nullptr;
    children.clear();
  }
  if (children.empty()) addChild(ResolveFunction());
  FuncBaseCallNode::init();
}

Ref<BehaviorTreeNode> ScriptNode::ResolveFunction() {
  if (module_id() == 0 && func_id() == 0) return New<tql::nop>();

  tql::Interpreter& interp = tql::Interpreter::instance();
  interp.LoadModule(module_id());
  const auto function = interp.symbols->resolve(tql::AST_Util::nname(*ast)).As<tql::FuncSymbol>();
  if (!function) {
    Log::Errorf("Could not load tql func: {0} from module {1}", func_id(), module_id());
    return New<tql::fail>();
  }
  fct_ = tql::FuncCtx::New(function);
  return fct_->GetNode();
}

void ScriptNode::defer() {
  FuncBaseCallNode::defer();
  if (!fct_) return;
  // The exchange empties fct_ before Del() runs, so the next init() does not take this for a run
  // that was cut short.
  std::exchange(fct_, nullptr)->Del();
  children.clear();
}

Ref<BehaviorTreeNode> Script::PoolRequest(const ConfScript& conf) {
  // A config that carries a live function context bypasses the pool: its clone is retained here
  // and released in PoolFree, which knows it by its FuncNode.
  if (const auto live = tql::CheckedCast<tql::FuncCtx>(conf.fct.obj)) {
    const Ref<tql::FuncCtx> fct = live->AutoClone();
    fct->Retain();
    return fct->GetNode();
  }
  if (!USE_POOL) return New<ScriptNode>(conf.nodes);
  if (Ref<BehaviorTreeNode> free = PoolFindFree(conf)) return free;
  auto node = New<ScriptNode>(conf.nodes);
  PoolAdd(conf, node);
  return node;
}

void Script::PoolFree(const Ref<BehaviorTreeNode>& node) {
  if (const auto function = node.As<tql::FuncNode>(); function && function->fct) return function->fct->Release();
  for (PoolItem& item : Pool()) {
    if (item.node == node) item.busy = false;
  }
}

// Busy entries stay, so that PoolFree can still find them.
void Script::PoolRemoveUnused() { std::erase_if(Pool(), std::not_fn(&PoolItem::busy)); }

// Nodes in use lose their entries too; a later PoolFree of one matches nothing.
void Script::PoolClear() { Pool().clear(); }

}  // namespace mochi
