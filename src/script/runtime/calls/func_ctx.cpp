#include "script/runtime/calls/func_ctx.h"

#include "script/runtime/ast/ast_util.h"
#include "script/runtime/interpreter.h"

namespace tql {
namespace {

struct Contexts {
  std::vector<Ref<FuncCtx>> all;  // A started script keeps only its node, which links back to its context.
  std::unordered_map<const FuncSymbol*, std::vector<Ref<FuncCtx>>> free;
};

}  // namespace

Ref<FuncCtx> FuncCtx::New(const Ref<FuncSymbol>& fs) {
  Contexts& contexts = Immortal<Contexts>();
  std::vector<Ref<FuncCtx>>& free = contexts.free[fs.get()];
  if (free.empty()) {
    ++pool_miss;
    return contexts.all.emplace_back(engine::New<FuncCtx>(fs));
  }
  ++pool_hit;
  --pool_free;
  Ref<FuncCtx> fct = std::move(free.back());
  free.pop_back();
  fct->LeavePool();
  return fct;
}

void FuncCtx::ReturnToPool() {
  mem.Clear();
  fnode_busy_ = false;
  ++pool_free;
  Immortal<Contexts>().free[fs.get()].push_back(this);
}

void FuncCtx::PoolClear() {
  Contexts& contexts = Immortal<Contexts>();
  contexts.free.clear();
  // Scripts may run on through a reload. The others die only once the list is whole again, as they release values.
  const std::vector<Ref<FuncCtx>> before = contexts.all;
  std::erase_if(contexts.all, [](const Ref<FuncCtx>& fct) { return fct->refs() <= 0; });
  pool_hit = pool_miss = pool_free = nodes_created = 0;
}

Ref<FuncNode> FuncCtx::MakeFuncNode(const Ref<FuncSymbol>& fs, FuncCtx* fct) {
  if (const auto script = fs.As<FuncSymbolAST>()) return engine::New<FuncNodeAST>(script->decl, fct);
  if (const auto lambda = fs.As<LambdaSymbol>()) return engine::New<FuncNodeLambda>(lambda->decl, fct);
  if (const auto bound = fs.As<FuncBindSymbol>()) return engine::New<FuncNodeBind>(bound, fct);
  Fail("Unknown symbol type");
}

const Ref<FuncNode>& FuncCtx::GetNode() {
  fnode_busy_ = true;
  if (!fnode_) {
    fnode_ = MakeFuncNode(fs, this);
    ++nodes_created;
  }
  return fnode_;
}

void FuncCtx::CaptureFrom(auto find_variable) {
  const auto lambda = fs.As<LambdaSymbol>();
  if (!lambda) return;
  for (const Ref<AST_UseParam>& param : lambda->decl->useparams) {
    const HashedName name = AST_Util::Name(*param);
    DynVal* variable = find_variable(name);
    mem.Set(name, TempVal(AST_Util::IsRef(*param) ? variable : variable->ValueClone()));
  }
}

void FuncCtx::Capture() {
  CaptureFrom([](const HashedName& name) { return Interpreter::instance().GetScopeValue(name); });
}

Ref<FuncCtx> FuncCtx::Clone() {
  if (refs() == kPooled) Fail("Invalid state");
  Ref<FuncCtx> clone = New(fs);
  clone->CaptureFrom([this](const HashedName& name) { return mem.Get(name); });
  return clone;
}

void PushFuncCtxNode::init() {
  defer();  // It may run again before its scope has ended, as in the condition of a loop.
  fct_ = FuncCtx::New(fs_);
  fct_->Retain();
  fct_->Capture();
  Interpreter::instance().PushValue(DynVal::NewObj(fct_));
}

void PushFuncCtxNode::defer() {
  if (const Link<FuncCtx> fct = std::exchange(fct_, nullptr)) fct->Release();
}

}  // namespace tql
