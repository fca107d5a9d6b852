/*
 * Sets up the symbols that scripts see, and restarts the interpreter on a new bundle. InitScripts
 * makes the table of symbols, which the caller keeps and hands to ReloadScripts. That one puts a
 * new loader at the end of the chain, copies the symbols into new globals and starts the
 * interpreter with both.
 */
#include "script/runtime/loading/script_host.h"

#include "script/runtime/ast/ast.h"
#include "script/runtime/calls/call_nodes.h"
#include "script/runtime/calls/func_ctx.h"
#include "script/runtime/interpreter.h"
#include "script/runtime/loading/module_loader.h"
#include "script/runtime/symbols/symbol_table.h"

namespace tql {
namespace {

constexpr int kValuesInAdvance = 512;

// The bundle's loader is the last of the chain; those that were put before it stay.
Ref<IModuleLoader> ChainEndingIn(Ref<IModuleLoader> last) {
  auto chain = CheckedCast<ExtensibleModuleLoader>(Interpreter::instance().module_loader);
  if (!chain) chain = New<ExtensibleModuleLoader>();
  // The last loader is taken to be the previous bundle's and gives way to the new one: [a, old]
  // becomes [a, new].
  if (!chain->loaders.empty()) chain->loaders.pop_back();
  chain->loaders.push_back(std::move(last));
  return chain;
}

}  // namespace

Ref<GlobalScope> InitScripts(UserBindings&& bindings) {
  DynVal::PoolAlloc(kValuesInAdvance);
  Ref<GlobalScope> symbols = SymbolTable::CreateBuiltins();
  bindings.Register(*symbols);
  return symbols;
}

void ReloadScripts(const GlobalScope& symbols, mochi::Bytes bundle) {
  // The bundle is indexed as its loader is built, before the chain or the pools are touched, so a
  // damaged index throws with the interpreter still as it was.
  const Ref<IModuleLoader> loader = ChainEndingIn(New<ModuleLoader>(std::move(bundle), /*strict=*/true));
  FuncCallNode::PoolClear();
  FuncCtx::PoolClear();

  const auto globals = New<GlobalScope>();
  for (const Ref<Symbol>& symbol : symbols.GetMembers()) globals->define(symbol);

  Interpreter& interp = Interpreter::instance();
  // A copy, taken before Init starts the interpreter afresh, which the loop can walk while
  // LoadModule records modules again.
  const auto loaded = interp.loaded_modules;
  interp.Init(globals, loader);
  for (const auto& [id, name] : loaded) interp.LoadModule(id);
}

}  // namespace tql
