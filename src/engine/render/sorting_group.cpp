/*
 * Describes the group's layer and order for templates, and looks the layer's name up after
 * reading, dropping the index.
 */
#include "engine/render/sorting_group.h"

#include "engine/reflect/describe.h"

namespace engine {

REGISTER_COMPONENT(SortingGroup);

void SortingGroup::Describe(Description<SortingGroup>& d) {
  d.Field("sorting_layer", &SortingGroup::sorting_layer);
  d.Field("sorting_order", &SortingGroup::sorting_order);
  d.AfterRead([](SortingGroup& group) { SortingLayerIndex(group.sorting_layer); });
}

}  // namespace engine
