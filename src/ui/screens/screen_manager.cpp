/*
 * Switches between screens that are kept in a map by id. A switch purges the old screen, unloads
 * unused assets, finds or builds the new one, makes it the only active one and then announces it,
 * first to its own components and then to subscribers. Curtains are created here too, and their
 * events keep the flag for a switch in progress.
 */
#include "ui/screens/screen_manager.h"

#include "core/containers/collections.h"
#include "engine/reflect/messages.h"
#include "ui/object_templates.h"
#include "ui/screens/screen_switching.h"

namespace mochi {
namespace {

std::string_view TemplatePathOf(EnumGameScreen id) {
  using enum EnumGameScreen;
  switch (id) {
    case INITIALIZATION: return "screen/initialization";
    case IN_ROOM: return "screen/in_room/in_room_screen";
    case MATCH_THREE: return "screen/match_three/match_three_screen";
    case SELECT_PET: return "screen/pet_select/pet_select_screen";
    case PHOTO_STUDIO: return "screen/photo_studio/photo_studio_screen";
    default: Error::Throw(Format("The screen {0} has no template", id));
  }
}

// ScreenView is polymorphic, so typeid gives the class of the actual object and the messages name
// the derived screen.
std::string ClassNameOf(const ScreenView& screen) { return TypeName(typeid(screen)); }

}  // namespace

REGISTER_COMPONENT(ScreenView);

void ScreenManager::SetCurrentScreen(EnumGameScreen scene_id) {
  if (scene_id == current_screen_id_) return;
  TryPurge(current_screen_id_);
  ObjectTemplates::UnloadUnused();
  // Set before the screen is built, so code that runs during the building already reads the new
  // id.
  current_screen_id_ = scene_id;
  const Ref<ScreenView> screen = GetOrCreateScene(scene_id);
  current_screen_ = screen;
  // Screens that refuse purging stay in the map, switched off, and are found again on the next
  // visit. The new one is active before "OnShowScene" goes out.
  for (const auto& [id, other] : screens_) other->object()->SetActive(id == scene_id);
  BroadcastMessage(screen->owner(), "OnShowScene");
  on_screen_changed.Fire(scene_id, *screen);
}

void ScreenManager::HideAndDestroyCurrentScene() {
  TryPurge(current_screen_id_);
  ObjectTemplates::UnloadUnused();
  current_screen_id_ = EnumGameScreen::INITIALIZATION;
  // Reaches a screen whose purge_on_hide() is false: it is disabled but keeps its place in the
  // map.
  if (current_screen_) current_screen_->Disable();
}

Ref<ScreenSwitching> ScreenManager::CreateScreenSwitch(EnumSwitchScreenType type) {
  const auto curtain = New<ScreenSwitching>(object(), type);
  // The flag goes up as the curtain's Show begins and comes down only after its Hide has finished
  // and the curtain is destroyed.
  curtain->on_show.Subscribe(this, [this] { SetHaveSwitchScreen(true); });
  curtain->on_hide.Subscribe(this, [this] { SetHaveSwitchScreen(false); });
  return curtain;
}

Ref<ScreenView> ScreenManager::Find(EnumGameScreen id) const { return DictionaryExtensions::GetOr(screens_, id); }

Ref<ScreenView> ScreenManager::GetOrCreateScene(EnumGameScreen id) {
  if (Ref<ScreenView> screen = Find(id)) return screen;
  const auto screen = AddChildTemplate<ScreenView>(TemplatePathOf(id));
  screen->object()->set_name(EnumName(id));
  screens_[id] = screen;
  return screen;
}

void ScreenManager::TryPurge(EnumGameScreen id) {
  const Ref<ScreenView> screen = Find(id);
  if (!screen || !screen->purge_on_hide()) return;
  // Taken out of the map first, so that Find no longer returns a screen that is being destroyed.
  screens_.erase(id);
  screen->Disable();
  screen->object()->Destroy();
}

void ScreenManager::SetHaveSwitchScreen(bool have) {
  // Changed before the event fires, so subscribers that ask have_switch_screen() get the new
  // value.
  have_switch_screen_ = have;
  (have ? on_switch_screen_show : on_switch_screen_hide).Fire();
}

void ScreenManager::FailCast(const std::type_info& wanted) const {
  Error::Throw(Format("Unable cast {0} to {1} created by {2}", ClassNameOf(*current_screen_), TypeName(wanted),
                      current_screen_id_));
}

void ScreenManager::LogWrongType(EnumGameScreen id, const std::type_info& wanted) const {
  // Find can be dereferenced here because Get calls this only after it has found a screen under
  // the same id.
  Log::Errorf("Screen with id = {0} has type {1}, but requested type is {2}", id, ClassNameOf(*Find(id)),
              TypeName(wanted));
}

}  // namespace mochi
