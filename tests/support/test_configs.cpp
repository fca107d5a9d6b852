/*
 * Builds config stores from YAML text, from the game's sources with the text laid over them, or
 * from the packed bundle. Compile turns text into bundle bytes, and StoreOf loads such bytes into
 * a new store, so a test's entries are read as a bundle too. Mistakes gather in the pack context
 * and are thrown together.
 */
#include "support/test_configs.h"

#include <fmt/format.h>

#include "pack/configs/config_compiler.h"
#include "pack/yaml.h"
#include "support/test_assets.h"

namespace test {
namespace {

using namespace mochi;

Bytes Compile(std::string_view yaml, bool over_content, bool checked = true) {
  pack::PackContext context({.source = RepositoryFolder() / "content"});
  pack::ConfigCompiler compiler(context);
  compiler.refuses_what_the_game_leaves_out = checked;
  if (over_content) {
    for (const engine::Value& file : pack::LoadConfigSources(context)) compiler.Declare(file);
  }
  // Declared after the content, so that there are entries for the text to replace or amend.
  compiler.Declare(pack::ParseYaml(yaml, "inline"), over_content);
  Bytes bundle = compiler.Compile();
  if (!context.errors().empty()) throw engine::Exception(::fmt::format("{}", ::fmt::join(context.errors(), "\n")));
  return bundle;
}

engine::Ref<ExtensibleConfigs> StoreOf(Bytes bundle) {
  const auto store = engine::New<ExtensibleConfigs>();
  store->bundle.Load(std::move(bundle));
  return store;
}

}  // namespace

Bytes ReadPacked(const std::string& file) { return Configs::GetStream(PackedContentFolder() / file, true); }

Bytes CompileConfigs(std::string_view yaml) { return Compile(yaml, false); }

engine::Ref<ExtensibleConfigs> MakeConfigs(std::string_view yaml) { return StoreOf(Compile(yaml, false)); }

engine::Ref<ExtensibleConfigs> MakeUncheckedConfigs(std::string_view yaml) {
  return StoreOf(Compile(yaml, false, /*checked=*/false));
}

// Without text the packed bundle is read as it is, which saves compiling the sources.
engine::Ref<ExtensibleConfigs> ContentConfigs(std::string_view yaml) {
  return StoreOf(yaml.empty() ? ReadPacked(ExtensibleConfigs::BUNDLE_PATH) : Compile(yaml, true));
}

void ServePackedDataFiles() { Configs::ReadDataFile = ReadPacked; }

}  // namespace test
