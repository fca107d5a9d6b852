// Sorts the renderers on and below its object as one, in its own layer and order.
#pragma once

#include "engine/render/drawable.h"
#include "engine/scene/component.h"

namespace engine {

class SortingGroup : public Component {
 public:
  static void Describe(Description<SortingGroup>& d);

  DrawOrder order() const { return {SortingLayerIndex(sorting_layer), sorting_order, owner().position()}; }

  void OnEnable() override { Roster<SortingGroup>::Add(this); }
  void OnDisable() override { Roster<SortingGroup>::Remove(this); }

  std::string sorting_layer = "Default";
  int sorting_order = 0;
};

}  // namespace engine
