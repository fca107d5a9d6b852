/*
 * Puts a breed on a pet and bakes its coat into plain textures. Loading parses the text, applies
 * it and keeps the data, which later bakes and each enabling read again. A bake switches the layer
 * nodes on, draws their cameras, copies the targets and hands the copies to the materials whose
 * breed records name them. If the pet is hidden, the bake waits for a late step that finds it
 * active.
 */
#include "pet/look/breed_handle.h"

#include <map>

#include "core/scene/hierarchy.h"
#include "engine/assets/text_asset.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "pet/look/breed_deserializer.h"
#include "ui/object_templates.h"

namespace mochi {
namespace {

constexpr std::string_view kBakingNodes[] = {BakingNodes::kColor, BakingNodes::kFur, BakingNodes::kFatness,
                                             BakingNodes::kClothes};

// Filled and emptied within one bake.
using BakedTextures = std::map<std::string, Ref<Texture>>;

// The picture is already drawn into its target, so it is read back as it stands rather than drawn again.
Ref<Texture> CopyRenderTexture(Camera& cam) { return cam.target->ReadBack(); }

BakedTextures PrepareRenderTextures(const Ref<SceneObject>& root) {
  BakedTextures rt_cache;
  for (const std::string_view node : kBakingNodes) {
    const Ref<Camera> camera = GetChildRecursive(root, node)->GetComponentInChildren<Camera>();
    camera->Render();
    // Keyed by the target's name, which is how the breed's texture paths are matched to the
    // copies.
    rt_cache[camera->target->name()] = CopyRenderTexture(*camera);
  }
  return rt_cache;
}

void ApplyCacheToMaterial(const BakedTextures& rt_cache, Material& material,
                          const std::vector<SerializedMaterialProperty>& properties) {
  for (const SerializedMaterialProperty& property : properties) {
    if (property.type != SerializerMaterialPropertyType::TexEnv) continue;
    // Takes what follows the last slash: "coat/ColorRT" has it at 4, so the key starts at 5,
    // "ColorRT". With no slash, npos + 1 wraps to 0 and the whole string is the key.
    const auto found = rt_cache.find(property.texture.substr(property.texture.rfind('/') + 1));
    if (found != rt_cache.end()) material.SetTexture(property.name, found->second);
  }
}

void ApplyRenderTextureCache(const BakedTextures& rt_cache, const Ref<SceneObject>& root, const BreedData& breed_data) {
  for (const SerializedMaterial& record : breed_data.materials) {
    for (const Ref<Material>& material : record.FindBelow(root))
      ApplyCacheToMaterial(rt_cache, *material, record.properties);
  }
}

}  // namespace

REGISTER_COMPONENT(BreedHandle);

void BreedHandle::Load(std::string_view text_asset_path) {
  Load(text_asset_path, 0);
  CacheRenderTextures();
}

void BreedHandle::Load(std::string_view text_asset_path, int32_t flags) {
  const Ref<TextAsset> text = ObjectTemplates::Load<TextAsset>(text_asset_path);
  Error::Verify(text.is_set(), "Unable load breed {0}", text_asset_path);
  SetData(BreedData::Parse(text->text()), flags);
}

void BreedHandle::SetData(BreedData data, int32_t flags) {
  // Applied before it is stored, so a throw keeps the former data here, and what is stored is the
  // data as the filter and the animator's step left it.
  BreedDeserializer::Deserialize(object(), data, flags);
  current_data_ = std::move(data);
}

void BreedHandle::CacheRenderTextures() {
  // A hidden pet draws nothing, and would be baked blank.
  bake_is_due_ = !owner().active_in_scene();
  // Without a breed there is nothing to draw, and a visible pet then has no bake left due.
  if (current_data_ && !bake_is_due_) BreedRenderTextureCacher::Cache(object(), *current_data_);
}

void BreedHandle::OnEnable() {
  if (current_data_) BreedDeserializer::DeserializeAnimator(object(), current_data_->animator);
}

void BreedHandle::OnLateStep() {
  // Checks visibility again, so the bake simply stays due while the pet is still hidden.
  if (bake_is_due_) CacheRenderTextures();
}

// Only the materials hold the copies, so each bake frees those of the one before.
void BreedRenderTextureCacher::Cache(const Ref<SceneObject>& root, const BreedData& breed_data) {
  EnableRendering(root, true);
  // Switches the layer nodes off again even when drawing or copying throws.
  const ScopeExit rest([&] { EnableRendering(root, false); });
  ApplyRenderTextureCache(PrepareRenderTextures(root), root, breed_data);
}

void BreedRenderTextureCacher::EnableRendering(const Ref<SceneObject>& root, bool enable) {
  for (const std::string_view node : kBakingNodes) GetChildRecursive(root, node)->SetActive(enable);
}

void BreedRenderTextureCacher::ClearRenderTextures(const Ref<SceneObject>& root) {
  // Destroys the nodes that Cache looks up, so no bake may follow. The copies that the materials
  // already hold are not touched.
  for (const std::string_view node : kBakingNodes) GetChildRecursive(root, node)->DestroyNow();
}

}  // namespace mochi
