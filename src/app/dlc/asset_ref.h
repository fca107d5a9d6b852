// Counted handles to templates, wherever they come from. The game itself uses ObjectTemplates.
#pragma once

#include "core/prelude.h"

namespace mochi {

struct AssetRef {
  enum class Type { RESOURCE, BUNDLE, EDITOR };

  bool Empty() const { return !game_obj; }
  // Anything but a template leaves it empty.
  void UseResource(std::string path, const Ref<Asset>& loaded);
  // Throws on anything but a template.
  void UseFromBundle(std::string path, const Ref<Asset>& loaded);
  void LoadFromEditor(std::string_view path) {}

  void AddRef() { ++refcount; }
  // True when that was the last use, and the template is dropped.
  bool Release();
  Ref<SceneObject> Instantiate() const;

  Type type = Type::RESOURCE;
  uint32_t refcount = 0;
  std::string asset;
  Ref<Template> game_obj;
};

// Keeps a loaded object inactive until it is taken.
struct AssetAsyncResult {
  bool IsOk() const { return err.empty(); }
  void Set(const Ref<SceneObject>& loaded);
  Ref<SceneObject> Get() const;
  void Reset() { obj = nullptr; }

  std::string err;
  Ref<SceneObject> obj;
};

}  // namespace mochi
