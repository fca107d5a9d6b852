// What a component implements to be seen. It lists itself in Roster<Drawable> while it is enabled.
#pragma once

#include <optional>
#include <string_view>

#include "engine/render/view.h"
#include "engine/scene/roster.h"

namespace engine {

class DrawList;
class SceneObject;

// From back to front: "Background", "Default", "Foreground" and "UI". Throws for any other name.
int SortingLayerIndex(std::string_view name);

// Things are drawn by layer, then by order, then from far to near, and last in the order they were enabled.
struct DrawOrder {
  int layer = 0;
  int order = 0;
  Vec3 position;
  const SceneObject* object = nullptr;  // When set, the sorting groups on and above it count.
};

class Drawable {
 public:
  // Nothing when the view does not show it.
  virtual std::optional<DrawOrder> OrderIn(const View& view) const = 0;
  // Must not change the scene.
  virtual void Draw(DrawList& list) = 0;

 protected:
  ~Drawable() = default;
};

}  // namespace engine
