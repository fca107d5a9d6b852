/*
 * Counts the uses of a loaded template and makes copies of it, and holds the result of a load
 * until it is fetched. Each Use method sets the count to 1, and every AddRef after it needs its
 * own Release.
 */
#include "app/dlc/asset_ref.h"

#include "core/scene/components.h"

namespace mochi {

void AssetRef::UseResource(std::string path, const Ref<Asset>& loaded) {
  *this = {Type::RESOURCE, 1, std::move(path), loaded.As<Template>()};
}

void AssetRef::UseFromBundle(std::string path, const Ref<Asset>& loaded) {
  *this = {Type::BUNDLE, 1, std::move(path), As<Template>(loaded)};
}

bool AssetRef::Release() {
  // Compares the count before the decrease: 2 becomes 1 and the template stays, 1 becomes 0 and it
  // is dropped.
  if (refcount-- != 1) return false;
  game_obj = nullptr;
  return true;
}

Ref<SceneObject> AssetRef::Instantiate() const {
  Error::Verify(!Empty(), "{0} {1}", asset, refcount);
  const Ref<SceneObject> copy = engine::Instantiate(game_obj);
  if (type == Type::BUNDLE) copy->SetActive(true);
  return copy;
}

void AssetAsyncResult::Set(const Ref<SceneObject>& loaded) {
  loaded->SetActive(false);
  obj = loaded;
}

Ref<SceneObject> AssetAsyncResult::Get() const {
  if (obj) obj->SetActive(true);
  return obj;
}

}  // namespace mochi
