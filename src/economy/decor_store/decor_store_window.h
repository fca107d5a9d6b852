// The decor store, laid over the room: the decor of the home the player is in, section by section. Taking one drops
// it into the room and hands it to design mode, which charges for it only when the player keeps it.
#pragma once

#include <map>
#include <optional>

#include "app/control_mode.h"
#include "config/conf_ref.h"
#include "core/scene/animation_transition.h"
#include "core/semaphore.h"
#include "economy/decor_store/decor_store_item.h"
#include "economy/decor_store/decor_store_section_buttons.h"
#include "script/runtime/agents/scripted_ai.h"
#include "ui/window.h"

namespace engine {
class RectTransform;
}

namespace mochi {

class InRoomCamera;
class StuffView;
struct ConfHomeSection;
struct ProtoDecorTable;

class DecorStoreWindow : public ParameterlessWindow, public IDecorStoreItemClickHandler {
 public:
  static void Describe(Description<DecorStoreWindow>& d);

  // Call it after the window is made and before it is shown.
  void HighlightDecorOnStart(uint32_t decor_id);
  bool IsRendering() const override { return is_rendering; }
  void OnClick(const Ref<DecorStoreItem>& item) override;
  void OnBuyNewDecor(const ConfRef<ProtoUpgrade>& proto);
  void ShowDecorPlacementWindow(const Ref<StuffView>& view, bool is_new_upgrade);
  void SelectSection(const DecorSection& section);

  bool NeedShowBackground() const override { return false; }

  AnimationTransition highlight_movement;
  Link<RectTransform> tabs;
  Link<RectTransform> list;
  Link<SceneObject> decor_item;
  Link<RectTransform> items_container;
  Link<Button> btn_close;
  float cell_height = 242;  // Of a row of the grid, with its spacing.

  std::map<uint32_t, Ref<DecorStoreItem>> items;
  std::vector<Link<DecorStoreSectionButton>> tab_buttons;
  std::vector<DecorSection> viewed_sections;
  ConfRef<ProtoDecorTable> proto_decor_table;
  DecorSection selected_section;
  bool is_rendering = false;
  uint32_t selected_decor_id = 0;
  uint32_t current_home = 0;
  Link<InRoomCamera> in_room_camera;
  Link<DecorStoreItem> scrolled_to;
  bool eat_next_click = false;

 private:
  void OnInitialize() override;
  void OnShow() override;
  void OnHide() override;
  void OnStep() override;

  const ConfHomeSection* CurrentHomeEntry() const;
  void BuildTabs();
  DecorSection StartSection() const;
  Routine RenderSection(DecorSection section);
  Ref<DecorStoreItem> GetItemView(uint32_t decor_id);
  Routine HighlightScroll(uint32_t decor_id);
  void OnPlacedDecorClick(const Ref<StuffView>& view);
  bool TapMissedTheStore() const;
  void FollowPanelWithTheView();

  RoutineHandle render_routine_;
  AiScriptCapture pet_behaviour_;
  ControlModeHold control_mode_;
  SemaphoreCapture in_room_hud_invisibility_;
};

}  // namespace mochi
