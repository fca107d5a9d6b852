/*
 * Applies visibility and sprite order across a tree, and measures one renderer on the screen.
 */
#include "core/scene/renderers.h"

#include "core/scene/components.h"
#include "engine/render/camera.h"
#include "engine/render/flat/sprite_renderer.h"

namespace mochi {

void SetVisible(const Ref<SceneObject>& object, bool visible) {
  for (const Ref<Renderer>& renderer : GetComponentsR<Renderer>(object)) renderer->set_enabled(visible);
}

void SetSpriteLayerToAllChilds(const Ref<SceneObject>& object, std::string_view layer_name, int added_order) {
  for (const Ref<SpriteRenderer>& sprite : object->GetComponentsInChildren<SpriteRenderer>()) {
    sprite->sorting_layer = layer_name;
    // The order is added to, not replaced: sprites at 2 and 5 with 10 added go to 12 and 15, and a
    // second call moves them to 22 and 25.
    sprite->sorting_order += added_order;
  }
}

Vec3 GetPixelSize(const Ref<SceneObject>& object) {
  const Bounds bounds = EnsureComponent<Renderer>(object)->bounds();
  const Ref<Camera> camera = Camera::main();
  return camera->WorldToScreenPoint(bounds.max()) - camera->WorldToScreenPoint(bounds.min());
}

}  // namespace mochi
