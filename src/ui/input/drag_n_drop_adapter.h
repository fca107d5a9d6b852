// Lets the finger carry the decor that it stands on: a press starts one drag of it at a time.
#pragma once

#include "core/prelude.h"
#include "engine/input/pointer_event.h"

namespace mochi {

enum class EnumDecorPlacementLayer : int32_t;

class DragNDropAdapter : public Component, public IPointerDownHandler {
 public:
  static void Describe(Description<DragNDropAdapter>& d);

  bool is_dragged() const { return draglocks > 0; }
  void OnPointerDown(const PointerEvent& event) override;

  EnumDecorPlacementLayer placement_layer{};
  Callback<> on_pickup;
  Callback<> on_release;
  int32_t draglocks = 0;

 private:
  Routine DND();
};

}  // namespace mochi
