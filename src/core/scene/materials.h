// Finds and sets the materials of a whole tree. An `idx` is a place in the list that GetMaterials gives.
#pragma once

#include <functional>

#include "core/prelude.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace mochi {

using MaterialCb = std::function<void(Material&)>;

inline constexpr int kEveryMaterial = -1;

// The renderers' own copies. The list is cached, and does not notice renderers that come or go.
const Renderer::Materials& GetMaterials(const Ref<SceneObject>& object);
void ClearMaterialCache(const Ref<SceneObject>& object);
void ClearAllMaterialCache();

Renderer::Materials GetMaterialsWithProperty(const Ref<SceneObject>& object, std::string_view prop,
                                             int idx = kEveryMaterial);
void ForeachMaterialWithProperty(const Ref<SceneObject>& object, std::string_view prop, const MaterialCb& cb,
                                 int idx = kEveryMaterial);
// Only each renderer's first material, past the cache.
Renderer::Materials GetMaterialsWithSharedProperty(const Ref<SceneObject>& object, std::string_view prop);

// These three say whether any material had the property.
bool MatSetProperty(const Ref<SceneObject>& object, std::string_view name, float val, int idx = kEveryMaterial);
inline bool MatSetAlpha(const Ref<SceneObject>& object, float alpha) { return MatSetProperty(object, "_Alpha", alpha); }
inline bool MatSetBlendTex(const Ref<SceneObject>& object, float blend) {
  return MatSetProperty(object, "_BlendTex", blend);
}

void MatSetColor(const Ref<SceneObject>& object, Color color);
void MatSetRimColor(const Ref<SceneObject>& object, float power, Color color);
void MatSetOutlineColor(const Ref<SceneObject>& object, float width, Color color);
void MatOutline(const Ref<SceneObject>& object, bool flag);

// The first of its own copies whose name begins so.
Ref<Material> GetMaterial(Renderer& rend, std::string_view nm);

namespace RendererExtensions {

inline bool IsVisibleFrom(const Renderer& renderer, const Camera& camera) { return camera.Sees(renderer.bounds()); }

}  // namespace RendererExtensions

// Repeats its renderer's texture with the object's size on the ground.
class AutoTileMaterial : public Component {
 public:
  static void Describe(Description<AutoTileMaterial>& d);

  void OnStep() override;

  float ScaleToTiles = 0.667f;
};

}  // namespace mochi
