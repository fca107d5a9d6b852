// A function as a value: its symbol, the variables that it captured, and the node that runs it.
#pragma once

#include "script/runtime/calls/func_nodes.h"
#include "script/runtime/symbols/func_symbols.h"
#include "script/runtime/values/dyn_val_dict.h"

namespace tql {

class FuncCtx final : public DynValRefcounted {
 public:
  explicit FuncCtx(Ref<FuncSymbol> fs) : fs(std::move(fs)) {}

  // From the symbol's pool. It has no holder yet.
  static Ref<FuncCtx> New(const Ref<FuncSymbol>& fs);
  static Ref<FuncNode> MakeFuncNode(const Ref<FuncSymbol>& fs, FuncCtx* fct);
  static void PoolClear();

  // Marks the node as taken, until the context is freed.
  const Ref<FuncNode>& GetNode();
  // In its first tick a node is not RUNNING yet, though a function may call itself then.
  bool is_running() const { return in_call || (fnode_ && fnode_->currStatus == BHS::RUNNING); }

  // Captures the lambda's variables from the running scope.
  void Capture();
  // Another context with the same captures, and a node of its own.
  Ref<FuncCtx> Clone();
  // This context, or a clone when its node is taken.
  Ref<FuncCtx> AutoClone() { return fnode_busy_ ? Clone() : this; }

  const Ref<FuncSymbol> fs;
  DynValDict mem;
  bool in_call = false;

  static inline int32_t pool_hit = 0;
  static inline int32_t pool_miss = 0;
  static inline int32_t pool_free = 0;
  static inline int32_t nodes_created = 0;

 private:
  void ReturnToPool() override;
  void CaptureFrom(auto find_variable);

  Ref<FuncNode> fnode_;  // It stays through the pool, so that the body is built once.
  bool fnode_busy_ = false;
};

// Makes the value of a lambda or of a function's name, and holds it until the scope ends.
class PushFuncCtxNode : public BehaviorTreeTerminalNode {
 public:
  explicit PushFuncCtxNode(Ref<FuncSymbol> fs) : fs_(std::move(fs)) {}

  std::string inspect() const override { return fs_->name.s + " ->"; }
  void init() override;
  void defer() override;

 private:
  Ref<FuncSymbol> fs_;
  Link<FuncCtx> fct_;
};

}  // namespace tql
