// The two windows round design mode: the placement window, open while one decor is placed, moved, bought or sold,
// and the sale window, which asks whether to sell it.
#pragma once

#include "config/conf_ref.h"
#include "core/semaphore.h"
#include "script/runtime/agents/scripted_ai.h"
#include "ui/window.h"

namespace mochi {

class RoomDesignHud;
class StuffView;
struct ProtoUpgrade;
enum class EnumPlacementState : int32_t;

class DecorPlacementWindow : public ParameterlessWindow {
 public:
  void Show(const Ref<StuffView>& view, bool new_upgrade);
  bool NeedShowBackground() const override { return false; }

  Ref<StuffView> stuff_view;
  bool is_new_upgrade = false;
  Link<RoomDesignHud> placement_hud;
  // Whether the player ended design mode, and not a screen change that closed every window.
  bool design_mode_ended = false;

 private:
  void OnInitialize() override;
  void OnShow() override;
  void OnHide() override;
  void OnDesignModeClosed(EnumPlacementState state);

  AiScriptCapture pet_behaviour_;
  SemaphoreCapture in_room_hud_invisibility_;
  bool ending_design_mode_ = false;
};

class DecorSaleWindow : public ParameterlessWindow {
 public:
  // Clears `accepted` first.
  void Show(const ConfRef<ProtoUpgrade>& decor);

  ConfRef<ProtoUpgrade> proto;
  bool accepted = false;  // Whether the player pressed "Sell". Read it once the window has closed.

 private:
  void OnInitialize() override;
  void Sell();
};

}  // namespace mochi
