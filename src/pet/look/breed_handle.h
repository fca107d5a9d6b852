// Sits on a pet's root, and keeps the breed that it wears.
#pragma once

#include "pet/look/breed_data.h"

namespace mochi {

class BreedHandle : public Component {
 public:
  // Throws when there is no such text; the breed then stays as it was.
  void Load(std::string_view text_asset_path);
  // Only what the filter's flags let through, and without baking.
  void Load(std::string_view text_asset_path, int32_t flags);
  void SetData(BreedData data, int32_t flags);
  // After a change of clothes.
  void CacheRenderTextures();

  BreedInfo GetInfo() const { return current_data_ ? current_data_->info : BreedInfo(); }

  void OnEnable() override;
  void OnLateStep() override;

 private:
  std::optional<BreedData> current_data_;
  bool bake_is_due_ = false;
};

// Draws the layers of the coat once and gives the materials plain copies, so that their cameras can rest.
namespace BreedRenderTextureCacher {

void Cache(const Ref<SceneObject>& root, const BreedData& breed_data);
void EnableRendering(const Ref<SceneObject>& root, bool enable);
// For a model that is never baked again.
void ClearRenderTextures(const Ref<SceneObject>& root);

}  // namespace BreedRenderTextureCacher
}  // namespace mochi
