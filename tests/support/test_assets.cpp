/*
 * Compiles YAML into loadable assets at run time and keeps each text that compiled, so that later
 * texts can build on it. AddAssets and Spawn both go through Compile. MountContent mounts the
 * packed assets and marks the game's own sources to join at the next Compile.
 */
#include "support/test_assets.h"

#include <fmt/format.h>

#include "engine/assets/resource_store.h"
#include "engine/base/immortal.h"
#include "engine/scene/component.h"
#include "pack/assets/asset_compiler.h"
#include "pack/yaml.h"

namespace test {
namespace {

using engine::Value;

struct Bases {
  bool include_content = false;
  std::vector<Value> files;  // What was added earlier.
};

void Compile(const Value& file) {
  pack::PackContext context({.source = RepositoryFolder() / "content"});
  auto& bases = engine::Immortal<Bases>();
  // The flag is cleared as it is read, so one MountContent loads the sources once, and not at all
  // if nothing is compiled after it.
  if (std::exchange(bases.include_content, false)) {
    std::ranges::move(pack::LoadAssetSources(context), std::back_inserter(bases.files));
  }
  // A name declared again replaces the old one: a second Spawn takes the first one's "test" out
  // before it compiles its own.
  for (Value& earlier : bases.files) {
    for (const Value& entry : file.items()) earlier.Take(entry.key());
  }
  pack::CompileAssets(context, {&file, 1}, bases.files);
  if (!context.errors().empty()) throw engine::Exception(fmt::format("{}", fmt::join(context.errors(), "\n")));
  bases.files.push_back(file);
}

}  // namespace

void AddAssets(std::string_view yaml) { Compile(pack::ParseYaml(yaml, "inline")); }

engine::Ref<engine::SceneObject> Spawn(std::string_view yaml, const engine::Ref<engine::SceneObject>& parent) {
  Value file = Value::Map();
  file.Set("test", pack::ParseYaml(yaml, "inline"));
  Compile(file);
  return engine::Instantiate("test", parent);
}

void MountContent() {
  engine::ResourceStore::Mount(PackedContentFolder());
  engine::Immortal<Bases>().include_content = true;
}

// Test programs are in build/<preset>/bin.
std::filesystem::path PackedContentFolder() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content";
}

// From build/debug/content, the three parents are build/debug, build and the repository itself.
std::filesystem::path RepositoryFolder() { return PackedContentFolder().parent_path().parent_path().parent_path(); }

}  // namespace test
