/*
 * Keeps one table of sources and one of loaded assets, both keyed by lower-case path, and fills
 * the second from the first on demand. A load takes the loaded asset if there is one, else builds
 * it from its source, and asks the providers only when no source has the path. Reading an asset's
 * fields can lead back here through ReadAsset, so loads nest. Async loads and unloading wait in a
 * queue that runs in the Callbacks stage.
 */
#include "engine/assets/assets.h"

#include <fmt/format.h>

#include <map>

#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/base/scope_exit.h"
#include "engine/reflect/describe.h"
#include "engine/scene/frame.h"

namespace engine {
namespace {

struct Library {
  struct Provider {
    std::string folder;
    Ref<Asset> (*make)(std::string_view name);
  };

  std::map<std::string, AssetSource, std::less<>> sources;
  std::map<std::string, Ref<Asset>, std::less<>> loaded;
  std::vector<Provider> providers;
  std::vector<std::function<void()>> next_frame;
};

Library& library() { return Immortal<Library>(); }

// The queue is taken out before it runs, so a request made by another request joins a fresh queue
// and waits for the next run.
const FrameSystem kRequests(Stage::Callbacks, [] {
  for (const auto& request : std::exchange(library().next_frame, {})) Guarded(request);
});

const ClassInfo& KindOf(const AssetSource& source) {
  const ClassInfo* kind = Classes::Find(Classes::Family::Asset, source.kind);
  if (!kind) throw Exception(fmt::format("The asset '{}' is of the unknown kind {}", source.path, source.kind));
  return *kind;
}

// 'UI/Popup' gets the path 'ui/popup' and the name 'Popup'. Without a slash, npos + 1 wraps to 0
// and the whole path is the name.
void Name(Asset& asset, const std::string& key, std::string_view path) {
  asset.set_path(key);
  asset.set_name(std::string(path.substr(path.rfind('/') + 1)));
}

Ref<Asset> Build(const std::string& key, const AssetSource& source) {
  const ClassInfo& kind = KindOf(source);
  const Ref<Asset> asset = kind.Create().As<Asset>();
  Name(*asset, key, source.path);

  // Listed before it is read, so that assets may refer to each other.
  library().loaded[key] = asset;
  // When reading throws, the half-read asset is taken off the list, and a later load starts anew.
  ScopeExit forget([&] { library().loaded.erase(key); });
  kind.Read(kind.Cast(*asset), source.read(), {});
  forget.Dismiss();
  return asset;
}

// Asks the providers in the order in which they were added; one that returns null passes the path
// on to the next.
Ref<Asset> Provide(const std::string& key) {
  for (const auto& [folder, make] : library().providers) {
    if (!key.starts_with(folder)) continue;
    if (const Ref<Asset> asset = make(std::string_view(key).substr(folder.size()))) {
      Name(*asset, key, key);
      return library().loaded[key] = asset;
    }
  }
  return nullptr;
}

}  // namespace

AssetProvider::AssetProvider(std::string folder, Ref<Asset> (*make)(std::string_view name)) {
  // The slash keeps a provider for 'emoji' from claiming 'emojis/x'.
  if (!folder.ends_with('/')) folder += '/';
  library().providers.push_back({Assets::NormalizePath(folder), make});
}

std::string Assets::NormalizePath(std::string_view path) {
  std::string lower(path);
  for (char& letter : lower) {
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
  }
  return lower;
}

void Assets::Add(AssetSource source) {
  const std::string key = NormalizePath(source.path);
  // The next load builds from the new source, while those who hold the old asset keep it.
  library().loaded.erase(key);
  library().sources[key] = std::move(source);
}

// Without a source this loads: a provider may make the asset, which then stays listed.
bool Assets::Exists(std::string_view path) { return library().sources.contains(NormalizePath(path)) || LoadAny(path); }

bool Assets::IsLoaded(std::string_view path) { return library().loaded.contains(NormalizePath(path)); }

std::vector<std::string> Assets::LoadedPaths() {
  std::vector<std::string> paths;
  for (const auto& entry : library().loaded) paths.push_back(entry.first);
  return paths;
}

std::vector<std::string> Assets::Paths(std::string_view folder) {
  if (folder.ends_with('/')) folder.remove_suffix(1);
  const std::string prefix = NormalizePath(folder);
  const auto& sources = library().sources;
  std::vector<std::string> paths;
  for (auto entry = sources.lower_bound(prefix); entry != sources.end() && entry->first.starts_with(prefix); ++entry) {
    const std::string& path = entry->first;
    // For 'ui', 'ui/popup' is kept and 'ui-old' passed over. The loop cannot stop there, since '-'
    // sorts before '/'.
    if (prefix.empty() || path == prefix || path[prefix.size()] == '/') paths.push_back(path);
  }
  return paths;
}

Ref<Asset> Assets::LoadAny(std::string_view path) {
  const std::string key = NormalizePath(path);
  if (const auto loaded = library().loaded.find(key); loaded != library().loaded.end()) return loaded->second;
  const auto source = library().sources.find(key);
  return source == library().sources.end() ? Provide(key) : Build(key, source->second);
}

std::vector<Ref<Asset>> Assets::LoadAllOf(std::string_view folder, const std::type_info& kind) {
  std::vector<Ref<Asset>> assets;
  for (const std::string& path : Paths(folder)) {
    // The source names the kind, so assets of other kinds are skipped without being built.
    if (kind == typeid(Asset) || KindOf(library().sources.at(path)).DerivesFrom(kind)) assets.push_back(LoadAny(path));
  }
  return assets;
}

Ref<AssetRequest> Assets::LoadAsync(std::string_view path) {
  const auto request = New<AssetRequest>();
  // The path is copied, as the caller's text may be gone when the request runs.
  library().next_frame.push_back([request, path = std::string(path)] {
    Ref<Asset> asset;
    Guarded([&] { asset = LoadAny(path); });
    request->Finish(asset);
  });
  return request;
}

void Assets::ThrowMissing(std::string_view path, const std::type_info& kind) {
  throw Exception(fmt::format("There is no {} at '{}'", ShortTypeName(kind), path));
}

void Assets::UnloadUnused(std::function<void()> on_done) {
  // A count of 1 is the table's own reference. The passes go on until one drops nothing.
  library().next_frame.push_back([on_done = std::move(on_done)] {
    // Dropping one asset can leave those that it held unused.
    while (std::erase_if(library().loaded, [](const auto& entry) { return entry.second.get()->ref_count() == 1; })) {
    }
    if (on_done) on_done();
  });
}

Ref<Object> detail::ReadAsset(const Value& value, const ClassInfo& kind) {
  // Written in place, the asset is made anew at each reading, takes its name from the key, and is
  // not listed, so no path leads to it.
  if (value.is_map() || value.is_list()) {
    const Ref<Asset> asset = kind.Create().As<Asset>();
    asset->set_name(value.key());
    kind.Read(kind.Cast(*asset), value, {});
    return asset;
  }
  const std::string& path = value.AsText();
  if (path.empty()) return nullptr;
  const Ref<Asset> asset = Assets::LoadAny(path);
  if (!asset) {
    std::vector<std::string> known;
    for (const auto& [key, source] : library().sources) {
      if (KindOf(source).DerivesFrom(kind.type())) known.push_back(key);
    }
    value.Fail(UnknownName(kind.name(), path, std::move(known)));
  }
  if (Asset& found = *asset; !kind.Cast(found)) {
    value.Fail(fmt::format("'{}' is a {}, and a {} is expected", path, ShortTypeName(typeid(found)), kind.name()));
  }
  return asset;
}

}  // namespace engine
