// Windows and screens, and the switches with which a script limits what the player can do in them.

#include "app/engine.h"
#include "app/g.h"
#include "engine/animation/tween.h"
#include "engine/scene/scene.h"
#include "m3/core/control/control_assistant.h"
#include "m3/flow/windows/start_game_window.h"
#include "m3/pieces/boosters/su_booster_button.h"
#include "quests/tutorial/tutorial.h"
#include "script/bindings/binder.h"
#include "script/bindings/topics.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/screen_switching.h"
#include "ui/window.h"

namespace mochi::bindings {
namespace {

// These do not nest: the end of any such block puts the flag back as it was at start-up.
template <bool& kFlag, bool kDuring>
Outcome SwitchTemp() {
  kFlag = kDuring;
  return Undo([] { kFlag = !kDuring; });
}

void ResetTutorialVariables() {
  Tutorial::can_be_windows_closed_by_background = true;
  Tutorial::block_thoughts_on_click_pet = false;
}

Outcome SetStartBoosterEquiped(GameObject go, bool equiped) {
  if (!go) return Failure("Can't find game object");
  go->GetComponent<SUBoosterButton>()->set_equiped(equiped);
  return {};
}

Outcome SetInputActive(bool active) {
  const Ref<ControlAssistant> control = ControlAssistant::main;
  if (!control) return Failure("SetInputActive can't find match_three/Core gameobject ControlAssistant component");
  control->set_enabled(active);
  return {};
}

BHS PopupShow(GameObject go, float scale, float appearance_time, float increase_time, float decrease_time) {
  if (!go) return BHS::FAILURE;
  const Vec3 size = go->local_scale();
  Tween::Scale(go).From(kZero).To(size, appearance_time).To(scale, increase_time).To(kOne, decrease_time);
  return BHS::SUCCESS;
}

Outcome ShowLoadingScreenTemp() {
  const Ref<ScreenManager> screens = G::engine->screen_manager;
  const Ref<ScreenSwitching> curtain = screens->CreateScreenSwitch(EnumSwitchScreenType::LOGO);
  return Undo([screens, curtain, showing = screens->StartRoutine(curtain->Show())]() mutable {
    showing.Stop();
    if (screens) screens->StartRoutine(curtain->Hide());
  });
}

bool IsWindowVisible(std::string path) {
  const GameObject go = Scene::Find(path);
  const Ref<Window> window = go ? go->GetComponent<Window>() : nullptr;
  if (!window) Log::Errorf("IsWindowVisible can't {0} {1}", go ? "get Window component in" : "find", path);
  return window && window->IsVisible();
}

std::optional<bool> IsStartLevelMain(GameObject go) {
  if (go) return !go->GetComponent<StartSpecialGameWindow>();
  Log::Error("Can't find game object");
  return std::nullopt;
}

}  // namespace

void BindInterface(Binder& b) {
  b.Function("ActivateWindowsTutorialModeTemp", {}, SwitchTemp<Tutorial::can_be_windows_closed_by_background, false>);
  b.Function("BlockThoughtsOnClickPetTemp", {}, SwitchTemp<Tutorial::block_thoughts_on_click_pet, true>);
  b.Function("ResetTutorialVariables", {}, ResetTutorialVariables);
  b.Function("SetStartBoosterEquiped", {"go", "equiped"}, SetStartBoosterEquiped);
  b.Function("SetInputActive", {"active"}, SetInputActive);
  b.Function("SetDressButtonScriptActive", {"active"}, [](bool) {});
  b.Function("SetFindMochiButtonScriptActive", {"active"}, [](bool) {});

  b.Function("PopupShow",
             {"go", {"scale", 1.3f}, {"appearance_time", 0.1f}, {"increase_time", 0.1f}, {"decrease_time", 0.2f}},
             PopupShow);
  b.Function("ShowLoadingScreenTemp", {}, ShowLoadingScreenTemp);
  b.Function("IsWindowVisible", {"path"}, IsWindowVisible);
  b.Function("GetCurrentScreenId", {}, [] { return G::engine->screen_manager->current_screen_id(); });
  b.Function("IsStartLevelMain", {"go"}, IsStartLevelMain);
}

}  // namespace mochi::bindings
