/*
 * Gathers the materials under an object and sets properties on them by two routes. GetMaterials
 * keeps one list per object in a process-wide cache, and ForeachMaterialWithProperty,
 * GetMaterialsWithProperty and MatSetProperty work from that list. The colour setters go through
 * GetMaterialsWithSharedProperty instead, which walks the renderers anew on every call.
 * AutoTileMaterial uses neither and sets the texture scale of its own renderer.
 */
#include "core/scene/materials.h"

#include <deque>

#include "core/scene/components.h"

namespace mochi {
namespace {

// An entry whose go is unset is free and may be taken for another object.
struct SceneObjectMats {
  Link<SceneObject> go;
  Renderer::Materials mats;
};

// A deque, so that a list that was handed out stays where it is.
std::deque<SceneObjectMats>& go_mats_cache() { return Immortal<std::deque<SceneObjectMats>>(); }

// The pointer stays good while the cache grows, because entries are appended or reset in place and
// never erased.
SceneObjectMats* FindEntry(const auto& matches) {
  const auto found = std::ranges::find_if(go_mats_cache(), matches);
  return found == go_mats_cache().end() ? nullptr : &*found;
}

// The test of entry.go keeps an unset object from matching a free entry.
SceneObjectMats* EntryOf(const Ref<SceneObject>& object) {
  return FindEntry([&](const SceneObjectMats& entry) { return entry.go && entry.go == object; });
}

// The float property alone decides which materials are touched; the colour then goes to the same
// ones.
void SetFloatAndColor(const Ref<SceneObject>& object, std::string_view float_name, float value,
                      std::string_view color_name, Color color) {
  for (const Ref<Material>& material : GetMaterialsWithSharedProperty(object, float_name)) {
    material->SetFloat(float_name, value);
    material->SetColor(color_name, color);
  }
}

}  // namespace

const Renderer::Materials& GetMaterials(const Ref<SceneObject>& object) {
  SceneObjectMats* entry = EntryOf(object);
  // One unset material is enough to rebuild the list. An empty list passes, so a tree without
  // materials is not searched again.
  if (entry && std::ranges::all_of(entry->mats, [](const Ref<Material>& kept) { return bool(kept); })) {
    return entry->mats;
  }
  if (!entry) entry = FindEntry([](const SceneObjectMats& free) { return !free.go; });
  if (!entry) entry = &go_mats_cache().emplace_back();
  *entry = {object};
  // The lists are joined in renderer order, which fixes what an index means: after a renderer with
  // two materials, index 2 is the first material of the next renderer.
  for (const Ref<Renderer>& renderer : GetComponentsR<Renderer>(object)) {
    std::ranges::copy(renderer->materials(), std::back_inserter(entry->mats));
  }
  return entry->mats;
}

// The entry is emptied in place, so a reference that GetMaterials gave out earlier now shows an
// empty list.
void ClearMaterialCache(const Ref<SceneObject>& object) {
  if (SceneObjectMats* entry = EntryOf(object)) *entry = {};
}

void ClearAllMaterialCache() { std::ranges::fill(go_mats_cache(), SceneObjectMats()); }

Renderer::Materials GetMaterialsWithProperty(const Ref<SceneObject>& object, std::string_view prop, int idx) {
  Renderer::Materials found;
  ForeachMaterialWithProperty(object, prop, [&](Material& material) { found.emplace_back(&material); }, idx);
  return found;
}

// The index counts all materials of the list, not only those with the property, so a given index
// calls cb once at most.
void ForeachMaterialWithProperty(const Ref<SceneObject>& object, std::string_view prop, const MaterialCb& cb, int idx) {
  const Renderer::Materials& all = GetMaterials(object);
  for (int i = 0; i < std::ssize(all); ++i) {
    if ((idx == kEveryMaterial || idx == i) && all[i] && all[i]->HasProperty(prop)) cb(*all[i]);
  }
}

Renderer::Materials GetMaterialsWithSharedProperty(const Ref<SceneObject>& object, std::string_view prop) {
  Renderer::Materials found;
  for (const Ref<Renderer>& renderer : GetComponentsR<Renderer>(object)) {
    // The shared material is tested first, so material() is asked only of renderers that match.
    const Ref<Material> shared = renderer->shared_material();
    if (shared && shared->HasProperty(prop)) found.push_back(renderer->material());
  }
  return found;
}

bool MatSetProperty(const Ref<SceneObject>& object, std::string_view name, float val, int idx) {
  const Renderer::Materials materials = GetMaterialsWithProperty(object, name, idx);
  for (const Ref<Material>& material : materials) material->SetFloat(name, val);
  return !materials.empty();
}

void MatSetColor(const Ref<SceneObject>& object, Color color) {
  for (const Ref<Material>& material : GetMaterialsWithSharedProperty(object, "_Color")) {
    material->SetColor("_Color", color);
  }
}

void MatSetRimColor(const Ref<SceneObject>& object, float power, Color color) {
  SetFloatAndColor(object, "_RimPow", power, "_RimCol", color);
}

void MatSetOutlineColor(const Ref<SceneObject>& object, float width, Color color) {
  SetFloatAndColor(object, "_Outline", width, "_OutlineColor", color);
}

void MatOutline(const Ref<SceneObject>& object, bool flag) {
  MatSetOutlineColor(object, flag ? 0.03f : 0, flag ? Color{1, 0, 0, 1} : kClear);
}

Ref<Material> GetMaterial(Renderer& rend, std::string_view nm) {
  for (const Ref<Material>& material : rend.materials()) {
    if (material && material->name().starts_with(nm)) return material;
  }
  return nullptr;
}

REGISTER_COMPONENT(AutoTileMaterial);

void AutoTileMaterial::Describe(Description<AutoTileMaterial>& d) {
  d.Field("ScaleToTiles", &AutoTileMaterial::ScaleToTiles);
}

void AutoTileMaterial::OnStep() {
  // With the default factor, a world scale of 3 along x gives about 2 repeats. It is worked out on
  // every step, so later scaling is followed.
  const Vec3 size = owner().world_scale() * ScaleToTiles;
  GetComponent<Renderer>()->material()->SetTextureScale(Material::kMainTexture, {size.x, size.z});
}

}  // namespace mochi
