// Applies a breed to the model below a root. Whatever it names and the model lacks throws, but for a blend shape.
#pragma once

#include "pet/look/breed_data.h"

namespace mochi::BreedDeserializer {

// The filter and the animator's step change `data`.
void Deserialize(const Ref<SceneObject>& root, BreedData& data, int32_t flags = 0);

void DeserializeMaterials(const Ref<SceneObject>& root, const std::vector<SerializedMaterial>& materials);
void DeserializeProperty(const SerializedMaterialProperty& property, Material& material);
// Each mesh that is named first loses all the weights that it had.
void DeserializeBlendShapes(const Ref<SceneObject>& root, const std::vector<SerializedBlendShape>& blend_shapes);
void DeserializeComponents(const Ref<SceneObject>& root, const std::vector<SerializedComponent>& components);
// Zeroes the other floats, and drops the entries that name something that is no float.
void DeserializeAnimator(const Ref<SceneObject>& root, std::vector<SerializedAnimatorParameter>& anim_params);

}  // namespace mochi::BreedDeserializer
