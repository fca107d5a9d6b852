/*
 * Keeps a table of named bakers and runs them through a file cache. Each AssetBaker enters itself
 * in the table when constructed, Find looks it up by name, and Bake returns the encoded fields,
 * from the cache if they are there.
 */
#include "pack/asset_baker.h"

#include <fmt/format.h>

#include <map>

#include "engine/assets/resource_store.h"
#include "engine/base/immortal.h"
#include "pack/files.h"

namespace pack {
namespace {

using engine::Value;
using Bakers = std::map<std::string, const AssetBaker*, std::less<>>;
namespace ResourceStore = engine::ResourceStore;

}  // namespace

std::string Fingerprint(std::string_view kind, const Value& source) {
  return fmt::format("{}-{:016x}", kind, std::hash<std::string>()(ResourceStore::EncodeValue(source)));
}

AssetBaker::AssetBaker(std::string name, std::string kind, Function bake)
    : name_(std::move(name)), kind_(std::move(kind)), bake_(bake) {
  // The table holds the bare address, so a baker must stay alive and in place. A second baker of
  // the same name replaces the first.
  engine::Immortal<Bakers>()[name_] = this;
}

const AssetBaker* AssetBaker::Find(std::string_view name) {
  const Bakers& bakers = engine::Immortal<Bakers>();
  const auto found = bakers.find(name);
  return found == bakers.end() ? nullptr : found->second;
}

std::vector<std::string> AssetBaker::Names() {
  std::vector<std::string> names;
  for (const auto& [name, baker] : engine::Immortal<Bakers>()) names.push_back(name);
  return names;
}

std::string AssetBaker::Bake(const Value& source, const std::filesystem::path& cache) const {
  // The baker's name and source make the key; its kind and function do not enter it.
  const std::filesystem::path file = cache / Fingerprint(name_, source);
  if (auto cached = cache.empty() ? std::nullopt : ReadFile(file)) return std::move(*cached);
  std::string fields;
  source.Blame([&] { fields = ResourceStore::EncodeValue(bake_(source)); });
  if (!cache.empty()) WriteFile(file, fields);
  return fields;
}

}  // namespace pack
