// Windows and screens, and the switches with which a script limits what the player can do in them.

#include "app/engine.h"
#include "app/g.h"
#include "config/decor.h"
#include "core/containers/collections.h"
#include "economy/decor_store/decor_store_item.h"
#include "economy/dress_store/dress_item.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/tween.h"
#include "engine/scene/scene.h"
#include "home/selection/room_cards.h"
#include "home/selection/select_room_window.h"
#include "m3/core/control/control_assistant.h"
#include "m3/flow/windows/start_game_window.h"
#include "m3/pieces/boosters/su_booster_button.h"
#include "quests/locks/lock.h"
#include "quests/tutorial/tutorial.h"
#include "script/bindings/binder.h"
#include "script/bindings/topics.h"
#include "ui/object_templates.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/screen_switching.h"
#include "ui/text/l.h"
#include "ui/ui.h"
#include "ui/window.h"

namespace mochi::bindings {
namespace {

// These do not nest: the end of any such block puts the flag back as it was at start-up.
template <bool& kFlag, bool kDuring>
Outcome SwitchTemp() {
  // The old value is not saved: the undo writes the opposite of kDuring. With kDuring false, the
  // flag is false during the block and true after it. The flag is a template argument, so the
  // lambda has nothing to capture.
  kFlag = kDuring;
  return Undo([] { kFlag = !kDuring; });
}

// Writes the same resting values that the ends of the SwitchTemp blocks write, so a block still
// open loses its effect here and its end changes nothing more. A flag newly bound through
// SwitchTemp belongs in this list too. The booster locks are cleared only here, as no block in
// these bindings restores them.
void ResetTutorialVariables() {
  Tutorial::can_be_windows_closed_by_background = true;
  Tutorial::block_thoughts_on_click_pet = Tutorial::food_game_tutorial = Tutorial::charge_booster_tutorial = false;
  Tutorial::hide_food_game_button = Tutorial::block_decor_editor = false;
  Tutorial::boosters_lock.clear();
}

Outcome SetStartBoosterEquiped(GameObject go, bool equiped) {
  if (!go) return Failure("Can't find game object");
  go->GetComponent<SUBoosterButton>()->set_equiped(equiped);
  return {};
}

// A missing object throws: the script that locks a store item holds it in its hand.
Outcome SetTempLock(GameObject go, bool block) {
  const std::string name = go->name();
  // Decor is tried first, and a dress is looked for only when there is none, so exactly one of the
  // two is set past the check below. The later choices on `decor` rely on that.
  const Ref<DecorStoreItem> decor = go->GetComponent<DecorStoreItem>();
  const Ref<DressItem> dress = decor ? nullptr : go->GetComponent<DressItem>();
  if (!decor && !dress) return Failure("GameObject {0} don't have DecorStoreItem or DressItem", name);
  const uint32_t proto_id = decor ? decor->proto->id : dress->proto_id();
  // A lock must change something: locking 7 when it is listed, or unlocking it when it is not,
  // fails and leaves the list as it was. Locks therefore do not count up, and one unlock is enough
  // to free an item.
  const bool listed = Contains(TempLock::list, proto_id);
  if (block && listed) return Failure("TempLock list already have {0}", proto_id);
  if (!block && !listed) return Failure("There is no {0} in TempLock list", proto_id);
  block ? TempLock::Lock(proto_id) : TempLock::Unlock(proto_id);
  // Redrawn only after the list has changed, so that the item is not drawn from the old state.
  decor ? decor->DrawLock() : dress->DrawLock();
  return {};
}

// Has no undo: input stays as set until something sets it again, so a script that turns it off
// must also turn it on. Without a ControlAssistant the call fails and changes nothing.
Outcome SetInputActive(bool active) {
  const Ref<ControlAssistant> control = ControlAssistant::main;
  if (!control) return Failure("SetInputActive can't find match_three/Core gameobject ControlAssistant component");
  control->set_enabled(active);
  return {};
}

// For as long as the block lasts. The element is then left unscaled and upright, however it was before.
Outcome Decorate(const GameObject& element, std::function<void()> remove) {
  // The element is tested again at the end because it may be destroyed while the block lasts.
  // `remove` runs first and in either case: it takes away what was added, and an animation that
  // still ran could overwrite the scale and rotation set after it.
  return Undo([elem = Link<SceneObject>(element), remove] {
    remove();
    if (!elem) return;
    elem->set_local_scale(kOne);
    elem->set_local_rotation(Quat());
  });
}

// The element is given either as an object or by its path; the path is searched for only when the
// object is null, so the object wins if both are given. All the checks come before the first
// change, so a failed call leaves the scene untouched.
Outcome ShakeUIElementTemp(std::string path, GameObject go, bool long_button) {
  const auto clip =
      ObjectTemplates::Load<AnimationClip>(long_button ? "interface_anim/button_long_ball_animation_ac"
                                                       : "interface_anim/start_game_button_ball_animation_ac");
  if (!clip) return Failure("Can't find animation clip");
  if (!go) go = Scene::Find(path);
  if (!go) return Failure("ShakeUIElementTemp can't find gameobject path = {0}", path);
  const Link<ClipPlayer> player = go->GetOrAddComponent<ClipPlayer>();
  // Play takes no clip of its own, so the clip must be set before it.
  player->default_clip = clip;
  player->Play();
  return Decorate(go, [player] {
    if (!player) return;
    player->Stop();
    player->DestroyComponent();
  });
}

Outcome HighlightUIElementTemp(std::string path, GameObject go) {
  if (!go) go = Scene::Find(path);
  if (!go) return Failure("HighlightUIElementTemp can't find gameobject path = {0}", path);
  // The glow is created under the element and moved ahead of its other children. It may vanish
  // along with the element, hence the test before it is destroyed.
  const GameObject glow = ObjectTemplates::New("interface_anim/Prefabs/glow_button_anim", go);
  glow->SetAsFirstSibling();
  return Decorate(go, [glow] {
    if (glow) glow->Destroy();
  });
}

// An effect that something else destroyed meanwhile is left alone.
Outcome ShowTemp(const GameObject& effect) {
  return Undo([effect] {
    if (effect) effect->Destroy();
  });
}

// Goes from the window's object to its component to the room's card, with a separate message for
// each step so that a failure tells which one was missing.
Outcome HighlightRoom(uint32_t proto_id) {
  const GameObject go = Scene::Find("SelectRoomWindow");
  if (!go) return Failure("HighlightRoom can't find SelectRoomWindow game object");
  const Ref<SelectRoomWindow> window = go->GetComponent<SelectRoomWindow>();
  if (!window) return Failure("HighlightRoom can't get SelectRoomWindow component");
  const Ref<UIRoomView> card = window->GetRoomView(proto_id);
  if (!card) return Failure("HiglightRoom can't get room view from SelectRoomWindow component");
  // Whether the room is big is decided by comparing cards: the effect for big rooms is used only
  // if the id asked for leads to the same card as this one path does.
  const bool is_big = card == window->GetRoomView("@home/01_home/01_room");
  return ShowTemp(ObjectTemplates::New(
      is_big ? "interface_anim/Prefabs/select_big_room_fx" : "interface_anim/Prefabs/select_room_fx",
      GameObject(card->object())));
}

Outcome ShowSkipByTapLabelTemp() {
  const GameObject canvas = Scene::Find("windows/canvas");
  if (!canvas) {
    // The label is treated as optional: the error is logged, but the empty Outcome still succeeds,
    // with nothing to undo, and the script goes on.
    Log::Error("Can't find windows/canvas gameObject");
    return {};
  }
  const GameObject label = ObjectTemplates::New("windows/continue_text", canvas);
  UI::SetChildText(label, "text", L::T("tap to skip"));
  return ShowTemp(label);
}

// Only starts the animation and returns SUCCESS without waiting for it. With the default times it
// lasts 0.1 + 0.1 + 0.2 = 0.4 in all, growing from nothing to the object's own scale, then to 1.3,
// then settling at kOne.
BHS PopupShow(GameObject go, float scale, float appearance_time, float increase_time, float decrease_time) {
  if (!go) return BHS::FAILURE;
  // Must be read before the tween is built, since the tween starts the object from zero scale.
  const Vec3 size = go->local_scale();
  Tween::Scale(go).From(kZero).To(size, appearance_time).To(scale, increase_time).To(kOne, decrease_time);
  return BHS::SUCCESS;
}

Outcome ShowLoadingScreenTemp() {
  const Ref<ScreenManager> screens = G::engine->screen_manager;
  const Ref<ScreenSwitching> curtain = screens->CreateScreenSwitch(EnumSwitchScreenType::LOGO);
  // The curtain starts to show while this capture is being initialised, and its routine is kept so
  // that it can be stopped. At the end it is stopped before hiding starts; otherwise showing and
  // hiding could both work on the same curtain. Hiding is started but not waited for. The lambda
  // is mutable because it stops its own copy of the routine's handle.
  return Undo([screens, curtain, showing = screens->StartRoutine(curtain->Show())]() mutable {
    showing.Stop();
    if (screens) screens->StartRoutine(curtain->Hide());
  });
}

// A window that is missing counts as not visible, so a script gets false both for a hidden window
// and for a wrong path; only the log tells them apart. It reads "can't find" if there is no object
// at the path, and "can't get Window component in" if the object is no window.
bool IsWindowVisible(std::string path) {
  const GameObject go = Scene::Find(path);
  const Ref<Window> window = go ? go->GetComponent<Window>() : nullptr;
  if (!window) Log::Errorf("IsWindowVisible can't {0} {1}", go ? "get Window component in" : "find", path);
  return window && window->IsVisible();
}

// A start window is the main one if it has no StartSpecialGameWindow. For a null object there is
// no answer, which is kept apart from false.
std::optional<bool> IsStartLevelMain(GameObject go) {
  if (go) return !go->GetComponent<StartSpecialGameWindow>();
  Log::Error("Can't find game object");
  return std::nullopt;
}

}  // namespace

void BindInterface(Binder& b) {
  // The second argument is the value during the block and must be the opposite of the flag's value
  // at rest. This flag rests at true, so it is the only one here switched to false.
  b.Function("ActivateWindowsTutorialModeTemp", {}, SwitchTemp<Tutorial::can_be_windows_closed_by_background, false>);
  b.Function("BlockThoughtsOnClickPetTemp", {}, SwitchTemp<Tutorial::block_thoughts_on_click_pet, true>);
  b.Function("ActivateFoodGameTutorialTemp", {}, SwitchTemp<Tutorial::food_game_tutorial, true>);
  b.Function("ActivateChargeBoosterTutorialTemp", {}, SwitchTemp<Tutorial::charge_booster_tutorial, true>);
  b.Function("ActivateDecorEditorTutorialTemp", {}, SwitchTemp<Tutorial::block_decor_editor, true>);
  b.Function("HideFoodGameButtonTemp", {}, SwitchTemp<Tutorial::hide_food_game_button, true>);
  b.Function("ResetTutorialVariables", {}, ResetTutorialVariables);
  b.Function("SetStartBoosterEquiped", {"go", "equiped"}, SetStartBoosterEquiped);
  b.Function("SetInputActive", {"active"}, SetInputActive);
  b.Function("SetTempLock", {"go", {"block", true}}, SetTempLock);
  // Accepts its argument and does nothing, so a script that calls it runs on without any effect.
  // The next one is the same.
  b.Function("SetDressButtonScriptActive", {"active"}, [](bool) {});
  b.Function("SetFindMochiButtonScriptActive", {"active"}, [](bool) {});

  // Both the path and the object have defaults, so a script may name the element by whichever of
  // them it has.
  b.Function("ShakeUIElementTemp", {{"path", ""}, {"go", GameObject()}, {"long_button", false}}, ShakeUIElementTemp);
  b.Function("HighlightUIElementTemp", {{"path", ""}, {"go", GameObject()}}, HighlightUIElementTemp);
  b.Function("HighlightRoom", {"proto_id"}, HighlightRoom);
  b.Function("ShowSkipByTapLabelTemp", {}, ShowSkipByTapLabelTemp);
  b.Function("PopupShow",
             {"go", {"scale", 1.3f}, {"appearance_time", 0.1f}, {"increase_time", 0.1f}, {"decrease_time", 0.2f}},
             PopupShow);
  b.Function("ShowLoadingScreenTemp", {}, ShowLoadingScreenTemp);
  b.Function("IsWindowVisible", {"path"}, IsWindowVisible);
  b.Function("GetCurrentScreenId", {}, [] { return G::engine->screen_manager->current_screen_id(); });
  b.Function("IsStartLevelMain", {"go"}, IsStartLevelMain);
}

}  // namespace mochi::bindings
