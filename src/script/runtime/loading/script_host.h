// How a game starts the script runtime, and gives it a new bundle.
#pragma once

#include "data/runtime/data_io.h"
#include "script/runtime/loading/module_loader.h"
#include "script/runtime/symbols/scope.h"

namespace tql {

// The functions, classes and enumerations that a game shows to its scripts.
class UserBindings {
 public:
  virtual ~UserBindings() = default;
  virtual void Register(GlobalScope& globs) {}
};

// Once in a process. Gives the built-in symbols and the game's, for every later ReloadScripts.
Ref<GlobalScope> InitScripts(UserBindings&& bindings);

// Starts the interpreter afresh on this bundle, and loads again the modules that it had loaded.
void ReloadScripts(const GlobalScope& symbols, mochi::Bytes bundle);

}  // namespace tql
