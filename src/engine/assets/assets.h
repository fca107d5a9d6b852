// Loads assets by path: without extension, in any case. An asset is made when first asked for, and then shared.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"

namespace engine {

class ClassInfo;
class Value;

// What an asset is made from.
struct AssetSource {
  std::string path;
  std::string kind;  // The name of a registered class.
  std::function<Value()> read;
};

// A load that ends at the start of the next frame.
class AssetRequest : public Object {
 public:
  bool is_done() const { return done_; }
  // Unset until done, and when there is no T at the path.
  template <class T = Asset>
  Ref<T> asset() const {
    return asset_.As<T>();
  }

  void Finish(Ref<Asset> asset) {
    asset_ = std::move(asset);
    done_ = true;
  }

 private:
  Ref<Asset> asset_;
  bool done_ = false;
};

namespace Assets {

// Replaces whatever had that path.
void Add(AssetSource source);
bool Exists(std::string_view path);
// Of the assets at the path or anywhere below it, sorted; all of them for "".
std::vector<std::string> Paths(std::string_view folder = "");
std::string NormalizePath(std::string_view path);

// Unset when nothing has the path.
Ref<Asset> LoadAny(std::string_view path);
std::vector<Ref<Asset>> LoadAllOf(std::string_view folder, const std::type_info& kind);
Ref<AssetRequest> LoadAsync(std::string_view path);

// Unset when there is no T at the path.
template <class T>
Ref<T> Load(std::string_view path) {
  return LoadAny(path).As<T>();
}

[[noreturn]] void ThrowMissing(std::string_view path, const std::type_info& kind);

// For what the game cannot do without: throws when there is no T at the path.
template <class T>
Ref<T> Require(std::string_view path) {
  Ref<T> asset = Load<T>(path);
  if (!asset) ThrowMissing(path, typeid(T));
  return asset;
}

// Every T at the path or below it, in the order of their paths.
template <class T>
std::vector<Ref<T>> LoadAll(std::string_view folder) {
  std::vector<Ref<T>> assets;
  for (const Ref<Asset>& asset : LoadAllOf(folder, typeid(T))) {
    if (Ref<T> typed = asset.As<T>()) assets.push_back(typed);
  }
  return assets;
}

// At the start of the next frame, when this frame's destruction is over, drops the assets that nothing holds.
void UnloadUnused(std::function<void()> on_done = nullptr);
bool IsLoaded(std::string_view path);
// Of the assets held now, sorted.
std::vector<std::string> LoadedPaths();

}  // namespace Assets

// Makes on demand the assets below a folder that have no source, such as "emoji/⭐". Define one statically.
// `make` gets the rest of the path, and may return null.
struct AssetProvider {
  AssetProvider(std::string folder, Ref<Asset> (*make)(std::string_view name));
};

}  // namespace engine
