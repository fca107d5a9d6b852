// Shows one screen at a time, each made from its template when it is needed.
#pragma once

#include <map>

#include "config/game_enums.h"
#include "ui/view.h"

namespace mochi {

class ScreenSwitching;

// On the root of a screen's template. Any component in it may declare the method "OnShowScene".
class ScreenView : public View {
 public:
  // It is destroyed when another screen becomes current.
  virtual bool purge_on_hide() const { return true; }
};

class ScreenManager : public View {
 public:
  EnumGameScreen current_screen_id() const { return current_screen_id_; }
  Ref<ScreenView> current_screen() const { return current_screen_; }
  bool have_switch_screen() const { return have_switch_screen_; }

  // Does nothing for the current id. The old screen is gone before the new one is built.
  void SetCurrentScreen(EnumGameScreen scene_id);
  template <class T>
  Ref<T> Show(EnumGameScreen scene_id) {
    SetCurrentScreen(scene_id);
    Ref<T> screen = current_screen_.As<T>();
    if (!screen) FailCast(typeid(T));
    return screen;
  }
  // Never creates one.
  template <class T>
  Ref<T> Get(EnumGameScreen id) const {
    const Ref<ScreenView> screen = Find(id);
    if (screen && !screen.Is<T>()) LogWrongType(id, typeid(T));
    return screen.As<T>();
  }
  // After it, even the screen that was just left is switched to in full.
  void HideAndDestroyCurrentScene();

  // The caller runs the curtain's Show and Hide.
  Ref<ScreenSwitching> CreateScreenSwitch(EnumSwitchScreenType type);

  Event<EnumGameScreen, ScreenView&> on_screen_changed;
  Event<> on_switch_screen_show;
  Event<> on_switch_screen_hide;

 private:
  Ref<ScreenView> Find(EnumGameScreen id) const;
  Ref<ScreenView> GetOrCreateScene(EnumGameScreen id);
  void TryPurge(EnumGameScreen id);
  void SetHaveSwitchScreen(bool have);
  [[noreturn]] void FailCast(const std::type_info& wanted) const;
  void LogWrongType(EnumGameScreen id, const std::type_info& wanted) const;

  Link<ScreenView> current_screen_;
  EnumGameScreen current_screen_id_{};
  std::map<EnumGameScreen, Link<ScreenView>> screens_;
  bool have_switch_screen_ = false;
};

}  // namespace mochi
