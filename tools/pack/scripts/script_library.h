// What the names in scripts mean: the declarations of all modules, and what the game binds.
#pragma once

#include <span>

#include "pack/scripts/script_builder.h"
#include "script/runtime/symbols/scope.h"

namespace script {

// How a function is called, whether a script declares it or the game does.
struct Signature {
  int params = 0;
  int defaults = 0;
  int results = 0;
  const Module* module = nullptr;  // Both null for a bound function.
  const Function* function = nullptr;
};

// Its lookups throw when they find nothing.
class ScriptLibrary {
 public:
  ScriptLibrary(std::span<const Module> modules, tql::BaseScope& bound) : modules_(modules), bound_(bound) {}

  Signature FindFunction(const std::string& name, const Module& caller) const;
  Signature FindMethod(const std::string& class_name, const std::string& method) const;
  void CheckField(const std::string& class_name, const std::string& field, bool for_writing) const;
  // Null for a class of the game's.
  const Module* ModuleOfClass(const std::string& name) const;
  const Module& ModuleOfGlobal(const std::string& name) const;

 private:
  std::pair<const Module*, const Module::ClassSource*> FindScriptClass(const std::string& name) const;
  engine::Ref<tql::Symbol> FindBoundMember(const std::string& class_name, const std::string& member) const;

  std::span<const Module> modules_;
  tql::BaseScope& bound_;
};

// How many values the function's first Return gives.
int CountResults(const Function& function);

}  // namespace script
