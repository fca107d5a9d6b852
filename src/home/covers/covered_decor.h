// A dust sheet in a room's template, directly under a placement layer. Quests address it by its object's name.
#pragma once

#include "config/conf_ref.h"
#include "core/prelude.h"
#include "engine/input/pointer_event.h"

namespace mochi {

class CoveredDecorState;
class StuffView;
struct ProtoCoveredDecor;

class CoveredDecor : public Component, public IPointerClickHandler {
 public:
  using OnStartCb = Callback<CoveredDecor&>;

  static void Describe(Description<CoveredDecor>& d);
  // Of the puff of dust, from the sizes of the two boxes.
  static Vec3 CorrectFxScale(Vec3 covered_size, Vec3 decor_size);

  const ConfRef<ProtoCoveredDecor>& proto() const { return proto_; }
  const Ref<CoveredDecorState>& state() const { return state_; }
  bool is_initialized() const { return state_.is_set(); }

  // From where it stands.
  Ref<CoveredDecorState> CreateState(uint32_t location_id);
  // Moves it there.
  void SetState(Ref<CoveredDecorState> state);

  void SetUnlockTimestamp(uint32_t timestamp);
  bool IsCleaning() const;
  bool IsCleanDone() const;
  uint32_t GetSecondsToCleanDone(uint32_t timestamp) const;

  // The sheet flies off, `resulting` springs up in its place, and this object is destroyed.
  void UncoverTo(Ref<StuffView> resulting, OnStartCb on_start);
  Routine UncoverRoutine(Ref<StuffView> resulting, OnStartCb on_start);
  bool IsUncovering() const { return is_uncovering_; }

  std::string covered_stuff_proto_id;

 private:
  void OnCreate() override;
  void OnPointerClick(const PointerEvent& event) override;
  bool HasCleanUp() const;
  Ref<SceneObject> StartAnimation(const StuffView& resulting) const;

  ConfRef<ProtoCoveredDecor> proto_;
  Ref<CoveredDecorState> state_;
  bool is_uncovering_ = false;
};

}  // namespace mochi
