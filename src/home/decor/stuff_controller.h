// On the root of a decor's view: passes taps on, and carries changes between the view and its record.
#pragma once

#include "core/prelude.h"
#include "engine/input/pointer_event.h"

namespace mochi {

class Stuff;
class StuffView;

class StuffController : public Component, public IPointerClickHandler {
 public:
  static Ref<StuffController> Create(const Ref<StuffView>& view);

  Ref<StuffView> view() const { return view_; }
  Ref<Stuff> stuff() const;

  // Accepts the decor as it stands.
  void Persist();
  // Deletes the record and hides the view.
  void Dispose();

  void SetLook(std::string_view look);
  // Shows it without storing it. An unknown look changes nothing.
  void ApplyLook(std::string_view look);

  // Under the nearest surface that takes its kind, so that it moves with a decor that it stands on.
  void ParentToPlacementLayer();

 private:
  void OnStart() override;
  void OnPointerClick(const PointerEvent& event) override;

  Link<StuffView> view_;
  bool was_parented_ = false;
};

}  // namespace mochi
