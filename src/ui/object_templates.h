// The game's door to the resource store: it loads assets by path, in any case, and copies templates.
#pragma once

#include <string_view>

#include "core/prelude.h"

namespace mochi::ObjectTemplates {

template <class T>
Ref<T> LoadSilent(std::string_view path) {
  return Assets::Load<T>(path);
}

// Logs an error when there is none.
template <class T = Template>
Ref<T> Load(std::string_view path) {
  Ref<T> asset = LoadSilent<T>(path);
  if (!asset) Log::Errorf("Failed to load resource at '{0}'", path);
  return asset;
}

template <class T>
std::vector<Ref<T>> LoadAll(std::string_view path) {
  std::vector<Ref<T>> assets = Assets::LoadAll<T>(path);
  if (assets.empty()) Log::Errorf("Failed to load all resources at '{0}'", path);
  return assets;
}

// The callback gets an unset Ref when there is no T at the path.
template <class T>
Routine LoadAsync(std::string path, Callback<Ref<T>> callback = nullptr) {
  const Ref<AssetRequest> request = Assets::LoadAsync(path);
  co_await WaitUntil([&] { return request->is_done(); });
  callback(request->asset<T>());
}

// These throw when there is no such template. An empty name leaves the copy its default one.
Ref<SceneObject> New(std::string_view path, std::string_view name = "");
Ref<SceneObject> New(const Ref<Template>& source);
// At a place in the world, not rotated.
Ref<SceneObject> New(std::string_view path, Vec3 pos);
Ref<SceneObject> New(const Ref<Template>& source, Vec3 pos);
// Placed under the parent as the template has it.
Ref<SceneObject> New(std::string_view path, const Ref<SceneObject>& parent);
Ref<SceneObject> New(const Ref<Template>& source, const Ref<SceneObject>& parent);

// Any of the above, giving the T of the copy's root, which is added when it has none.
template <std::derived_from<Component> T, class... Args>
Ref<T> New(const Args&... args) {
  return ObjectTemplates::New(args...)->template GetOrAddComponent<T>();
}

inline void UnloadUnused() { Assets::UnloadUnused(); }

}  // namespace mochi::ObjectTemplates
