// Whether, in what order and how large the renderers of a tree are drawn.
#pragma once

#include <string_view>

#include "core/prelude.h"

namespace mochi {

// Switches every renderer of the tree, on inactive objects too.
void SetVisible(const Ref<SceneObject>& object, bool visible);
// Of the sprites on active objects. They keep their order among themselves.
void SetSpriteLayerToAllChilds(const Ref<SceneObject>& object, std::string_view layer_name, int added_order);
// Between the corners of its renderer's bounds, as the main camera sees them.
Vec3 GetPixelSize(const Ref<SceneObject>& object);

}  // namespace mochi
