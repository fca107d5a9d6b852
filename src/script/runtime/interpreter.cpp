// The interpreter's stacks. How it builds nodes is in interpreter_build.cpp.
#include "script/runtime/interpreter.h"

#include "core/log.h"
#include "engine/base/engine_log.h"
#include "script/runtime/calls/call_nodes.h"
#include "script/runtime/calls/func_nodes.h"
#include "script/runtime/loading/module_loader.h"
#include "script/runtime/symbols/scope.h"

namespace tql {

void Interpreter::Init(Ref<BaseScope> symbols, Ref<IModuleLoader> module_loader) {
  stack.Clear();
  mstack.Clear();
  call_stack.Clear();
  func_ctx_stack.Clear();
  node_ctx_stack.Clear();
  node_stack.Clear();
  glob_mem.Clear();
  loaded_modules = {};
  this->symbols = std::move(symbols);
  this->module_loader = std::move(module_loader);
}

FuncArgsInfo Interpreter::GetFuncArgsInfo() const { return {call_stack.Peek()->call().cargs_bits}; }

void Interpreter::PopValuesIf(auto is_doomed) {
  for (int i = stack.Count() - 1; i >= 0; --i) {
    if (!is_doomed(stack[i])) continue;
    DynVal* value = stack[i].dv;
    stack.RemoveAtFast(i);
    value->RefMod(kDrop);
  }
}

void Interpreter::DropValuesTo(int depth) {
  while (stack.Count() > depth) PopValueEx(kDrop);
}

void Interpreter::PopFuncValues(const FuncBaseCallNode* fn) {
  PopValuesIf([fn](const StackValue& entry) { return entry.func_ctx == fn; });
}

void Interpreter::PopNodeCtxValues(const BehaviorTreeNode* n) {
  PopValuesIf([n](const StackValue& entry) { return entry.node_ctx == n; });
}

void Interpreter::SortStackByNodeCtx(const BehaviorTreeNode* n) {
  int target = stack.Count() - 1;
  for (int i = target; i >= 0; --i) {
    if (stack[i].node_ctx == n) stack.MoveTo(i, target--);
  }
}

void Interpreter::PassValuesOutOfNodeCtx() {
  const BehaviorTreeNode* branch = node_ctx_stack.Peek();
  const int depth = node_ctx_stack.Count();
  for (StackValue& entry : stack) {
    if (entry.node_ctx != branch) continue;
    entry.node_ctx = depth > 1 ? node_ctx_stack[depth - 2] : nullptr;
    entry.func_ctx = call_stack.PeekOrNull();
  }
}

VarSlot Interpreter::SlotFor(const HashedName& name, bool sets) {
  VarSlot var{name};
  if (const size_t slot = glob_mem.SlotOf(name); slot < glob_mem.live()) var.global.slot = slot;
  if (building_scope_) {
    std::vector<uint64_t>& names = *building_scope_;
    auto at = std::ranges::find(names, name.n);
    if (at == names.end() && sets) at = names.insert(names.end(), name.n);
    if (at != names.end()) var.local.slot = at - names.begin();
  } else if (const DynValDict* scope = mstack.PeekOrNull()) {
    if (const size_t slot = scope->SlotOf(name); slot < scope->live()) var.local.slot = slot;
  }
  return var;
}

void Interpreter::FailNoSuchVariable(const HashedName& name) { Fail("No such variable {} in scope", name.ToString()); }

// The function that the outer call runs, at a line of it.
Interpreter::CallStackInfo Interpreter::InfoOf(const FuncBaseCallNode& outer_call, uint32_t line_num) const {
  const AST_Call& outer = *outer_call.ast;
  const auto module = loaded_modules.find(outer.nname2);
  return {.module_id = outer.nname2,
          .module_name = module == loaded_modules.end() ? "" : module->second,
          .func_name = outer.name,
          .func_id = outer.nname1,
          .func_hash = IdentityHash(&outer),
          .line_num = line_num};
}

std::vector<Interpreter::CallStackInfo> Interpreter::GetCallStackInfo() const {
  std::vector<CallStackInfo> calls;
  for (int i = call_stack.Count() - 1; i >= 1; --i)
    calls.push_back(InfoOf(*call_stack[i - 1], call_stack[i]->ast->line_num));
  return calls;
}

// A call goes on the call stack once its arguments are worked out, and lies in the function of the call below it.
// The script's own call lies in no function, and stands for its own.
void Interpreter::NoteErrorPlace(const FuncBaseCallNode& call) {
  std::exception_ptr error = std::current_exception();
  if (error == placed_error_) return;
  placed_error_ = std::move(error);
  int below = call_stack.Count();
  if (below > 0 && call_stack.Peek() == &call) --below;
  error_place_ = below > 0 ? InfoOf(*call_stack[below - 1], call.ast->line_num) : InfoOf(call, 0);
}

std::optional<Interpreter::CallStackInfo> Interpreter::TakeErrorPlace() {
  if (!placed_error_ || placed_error_ != std::current_exception()) return std::nullopt;
  placed_error_ = nullptr;
  return error_place_;
}

namespace {

// A script's own call, which the game makes, has no name of its own.
std::string FunctionOf(const FuncBaseCallNode& call) {
  if (!call.ast->name.empty() || call.count() == 0) return call.ast->name;
  const auto* function = dynamic_cast<const FuncNode*>(&call.child(call.count() - 1));
  return function ? function->GetName().s : "";
}

}  // namespace

// Once for each budget that runs out. The call at the bottom of the stack is the script's, the one on top the function
// that was stopped.
bool Interpreter::RanOutOfSteps() {
  if (steps_left_ == -1 && call_stack.Count() == 0) {
    mochi::Log::Error(
        ::fmt::format("The modules' first run went {} steps without waiting, and was stopped", steps_without_waiting));
  } else if (steps_left_ == -1) {
    mochi::Log::Error(::fmt::format("The script {} went {} steps without waiting, and was stopped in {}",
                                    FunctionOf(*call_stack[0]), steps_without_waiting, FunctionOf(*call_stack.Peek())));
  }
  steps_left_ = -2;
  return false;
}

void Interpreter::Spend(uint64_t work) {
  if (steps_left_ >= 0 && static_cast<uint64_t>(steps_left_) >= work) {
    steps_left_ -= static_cast<int64_t>(work);
    return;
  }
  steps_left_ = std::min<int64_t>(steps_left_, 0);
  Step();  // Spends the last, which logs once.
}

void Interpreter::SpendJoined(size_t bytes) {
  if (bytes > kLongestText) Fail<UserError>("A text would be longer than {} bytes", kLongestText);
  if (bytes > joined_bytes_left_) {
    Fail<UserError>("The script joined more than {} bytes of text without waiting",
                    static_cast<uint64_t>(std::max<int64_t>(steps_without_waiting, 0)) * kBytesPerStep);
  }
  joined_bytes_left_ -= bytes;
}

std::string Interpreter::GetStackTrace() const {
  std::string trace;
  for (const CallStackInfo& call : GetCallStackInfo()) {
    const std::string function = call.func_name.empty() ? std::to_string(call.func_id) : call.func_name;
    const std::string file = call.module_name.empty() ? std::to_string(call.module_id) : call.module_name + ".tql";
    trace += ::fmt::format("{} () (at {}:{}) {}\n", function, file, call.line_num, call.func_hash);
  }
  return trace;
}

Interpreter::Checkpoint::Checkpoint() : Checkpoint(std::uncaught_exceptions(), false) {}

Interpreter::Checkpoint::Checkpoint(UnlessPassed) : Checkpoint(0, true) {}

Interpreter::Checkpoint::Checkpoint(int errors, bool unless_passed)
    : errors_(errors),
      unless_passed_(unless_passed),
      values_(instance().stack.Count()),
      calls_(instance().call_stack.Count()),
      branches_(instance().node_ctx_stack.Count()),
      built_nodes_(instance().node_stack.Count()) {}

// A tick that leaves no more on the stacks than it found, as most do, has nothing to take off, whether an error passes
// or not; only one that left more asks whether one did.
Interpreter::Checkpoint::~Checkpoint() {
  if (passed_) return;
  Interpreter& interp = instance();
  if (interp.stack.Count() <= values_ && interp.call_stack.Count() <= calls_ &&
      interp.node_ctx_stack.Count() <= branches_ && interp.node_stack.Count() <= built_nodes_) {
    return;
  }
  if (!unless_passed_ && std::uncaught_exceptions() == errors_) return;
  while (interp.stack.Count() > values_) engine::Guarded([&] { interp.PopValueEx(kDrop); });
  interp.call_stack.CutBackTo(calls_);
  interp.node_ctx_stack.CutBackTo(branches_);
  interp.node_stack.CutBackTo(built_nodes_);
}

void Interpreter::OpenCalls::CutBackTo(int count) {
  if (count >= count_) return;
  auto& entries = instance().func_ctx_stack;
  entries.CutBackTo(entries.Count() - (count_ - count));
  count_ = count;
}

Interpreter::OpenCalls::Counting::Counting(OpenCalls& calls, int errors, bool unless_passed)
    : calls_(calls),
      outer_(std::exchange(instance().open_calls_, &calls)),
      count_(calls.count_),
      errors_(errors),
      unless_passed_(unless_passed) {}

// As the checkpoint's: without calls begun since, there is nothing to drop.
Interpreter::OpenCalls::Counting::~Counting() {
  if (calls_.count_ > count_ && !passed_ && (unless_passed_ || std::uncaught_exceptions() != errors_)) {
    calls_.CutBackTo(count_);
  }
  instance().open_calls_ = outer_;
}

}  // namespace tql
