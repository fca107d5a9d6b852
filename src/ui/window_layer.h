// Owns every window, one at most of each class, and stacks the visible ones over a dim background.
// It is reached as `G::windows`.
#pragma once

#include <deque>
#include <functional>
#include <span>

#include "ui/window.h"

namespace engine {
class Camera;
}

namespace mochi {

class BackgroundController;
class HintManager;
class IOSSafeAreaAnchorAdapter;
class TutorialArrowManager;

class WindowLayer : public Component {
 public:
  static void Describe(Description<WindowLayer>& d);

  void Init();

  // Does not show it. Unset, with an error logged, when somebody else destroyed the window.
  template <class T>
  Ref<T> GetOrCreateWindow() {
    return GetOrCreateWindow(typeid(T)).As<T>();
  }
  Ref<Window> GetOrCreateWindow(std::type_index window_class);
  // From its creation until its Close.
  template <class T>
  Ref<T> GetWindow() const {
    return GetWindow(typeid(T)).As<T>();
  }
  Ref<Window> GetWindow(std::type_index window_class) const;

  template <class T, class... Args>
  Ref<T> ShowWindow(const Args&... args) {
    Ref<T> window = GetOrCreateWindow<T>();
    if (window) window->Show(args...);
    return window;
  }
  template <class T>
  void CloseWindow() {
    if (const Ref<Window> window = GetWindow(typeid(T))) window->Close();
  }
  template <class T>
  void Hide() {
    if (const Ref<Window> window = GetWindow(typeid(T))) window->Hide();
  }
  // Bottom first, all but those that stay over a stack's closing.
  void CloseVisibleStack();

  // Shows it at once when no window is visible, and otherwise when all before it have closed. Behind a curtain it
  // waits for the curtain to lift, so that the player sees it open.
  template <class T, class... Args>
  void ShowAfter(Args... args) {
    WhenNoneIsVisible([this, args...] { ShowWindow<T>(args...); });
  }
  // The same, and `on_close` runs after that window has closed.
  template <class T, class... Args>
  void ShowAfterThen(Callback<> on_close, Args... args) {
    WhenNoneIsVisible(
        [this, on_close, args...] { ShowWindow<T>(args...)->on_after_close.Subscribe(NoOwner(), on_close); });
  }
  // Waits for the next window to close even when none is visible. `prepare` gets the window before it is shown.
  template <class T>
  void ShowAfterPrepared(Callback<T&> prepare) {
    window_queue_.push_back([this, prepare] {
      Log::Error("ShowAfter invoke");
      const Ref<T> window = GetOrCreateWindow<T>();
      prepare(*window);
      window->Window::Show();
    });
  }

  bool HasAnyVisible() const { return !visible_windows_.empty(); }
  // These go by the exact class: a subclass does not count.
  template <class T>
  bool IsWindowVisible() const {
    return HasAnyOf({typeid(T)});
  }
  bool HasAnyOf(const std::vector<std::type_index>& check_types) const;
  bool ThereIsNoHidingWindows() const { return hiding_windows_.empty(); }
  // Among the visible ones. A window's object has its class's name.
  Ref<Window> FindWindowByName(std::string_view window_name) const;
  Ref<Window> GetTopmostWindow() const { return HasAnyVisible() ? visible_windows_.back() : nullptr; }
  // Empty when none is visible.
  std::string GetTopmostWindowName() const;

  // Each wait looks at once, and then in every frame.
  template <class T>
  Routine WaitForWindow() {
    return WaitForWindowForTime<T>(kInfinity);
  }
  template <class T>
  Routine WaitForWindowForTime(float time_seconds) {
    return WaitForWindowOf(typeid(T), time_seconds);
  }
  // Until the end of its hide animation. Over at once when there is no such window, or it was closed already.
  template <class T>
  Routine WaitForWindowClose() {
    return WaitForWindowForTimeThenWaitForClose<T>(0);
  }
  template <class T>
  Routine WaitForWindowThenWaitForClose() {
    return WaitForWindowForTimeThenWaitForClose<T>(kInfinity);
  }
  template <class T>
  Routine WaitForWindowForTimeThenWaitForClose(float time_seconds) {
    return WaitForCloseOf(typeid(T), time_seconds);
  }
  template <class T>
  Routine CloseWindowAndWait() {
    return CloseAndWait(typeid(T));
  }
  template <class T>
  Routine ShowWithDelay(float delay) {
    return ShowLater(typeid(T), delay);
  }
  static Routine ShowAfterRender(Ref<Window> window);
  static Routine WaitForWindowStay(Ref<Window> window);

  Ref<IOSSafeAreaAnchorAdapter> GetSafeArea() const { return safe_area_adapter_; }
  Ref<HintManager> GetHintManager() const;
  Ref<TutorialArrowManager> GetArrowManager() const;
  // All zeros while the pointer is outside the screen.
  Ray CastRayFromWindowsCamera(Vec2 target_pos) const;

 private:
  Ref<Window> CreateWindow(std::type_index window_class);
  void WhenNoneIsVisible(std::function<void()> show);
  void ShowNextQueued();
  Routine ShowNextOnceTheScreenShows();
  Routine WaitForWindowOf(std::type_index window_class, float time_seconds);
  Routine WaitForCloseOf(std::type_index window_class, float time_to_appear);
  Routine CloseAndWait(std::type_index window_class);
  Routine ShowLater(std::type_index window_class, float delay);

  void OnWindowShow(Window& window);
  void OnWindowHide(Window& window);
  void OnWindowClose(Window& window);
  void OnAfterWindowClose(Window& window);
  void CloseActiveWindow();

  void SortWindows();
  void UpdateBackground();
  void PushBackgroundUnder(Window& window);
  std::string ReportWindowStack() const;

  Link<Camera> camera_;
  Link<IOSSafeAreaAnchorAdapter> safe_area_adapter_;
  Link<SceneObject> window_container_;
  Link<BackgroundController> bg_controller_;

  std::map<std::type_index, Ref<Window>> windows_;
  std::vector<Ref<Window>> visible_windows_;  // Bottom first.
  std::vector<Ref<Window>> hiding_windows_;   // Neither shown again nor gone yet.
  std::deque<std::function<void()>> window_queue_;
  bool waits_for_screen_ = false;
};

}  // namespace mochi
