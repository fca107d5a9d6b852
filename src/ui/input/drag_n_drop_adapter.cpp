#include "ui/input/drag_n_drop_adapter.h"

#include "config/decor.h"
#include "engine/base/scope_exit.h"
#include "home/design/decor_drag_n_drop.h"

namespace mochi {

REGISTER_COMPONENT(DragNDropAdapter);

void DragNDropAdapter::Describe(Description<DragNDropAdapter>& d) {
  d.Field("placement_layer", &DragNDropAdapter::placement_layer);
}

void DragNDropAdapter::OnPointerDown(const PointerEvent& event) {
  if (draglocks < 1) StartRoutine(DND());
}

Routine DragNDropAdapter::DND() {
  on_pickup();
  ++draglocks;
  // The lock is given back even when the drag is cut short, or the decor could never be carried again.
  const ScopeExit unlock([this] { --draglocks; });
  co_await New<DecorDragNDrop>()->DoDragFromSpot(object(), placement_layer);
  on_release();
}

}  // namespace mochi
