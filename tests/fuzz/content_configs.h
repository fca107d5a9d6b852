// The game's configs, compiled from content/ as the packer compiles them, for the targets that judge what comes in by
// them. The targets are in build/fuzz/bin.
#pragma once

#include <cstdlib>
#include <filesystem>

#include "config/store/extensible_configs.h"
#include "pack/configs/config_compiler.h"
#include "pack/pack_step.h"

namespace fuzz {

inline std::filesystem::path RepositoryFolder() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path().parent_path();
}

inline engine::Ref<mochi::ExtensibleConfigs> ContentConfigs() {
  pack::PackContext context({.source = RepositoryFolder() / "content"});
  pack::ConfigCompiler compiler(context);
  for (const engine::Value& file : pack::LoadConfigSources(context)) compiler.Declare(file);
  mochi::Bytes bundle = compiler.Compile();
  if (!context.errors().empty()) std::abort();
  auto configs = engine::New<mochi::ExtensibleConfigs>();
  configs->bundle.Load(std::move(bundle));
  return configs;
}

}  // namespace fuzz
