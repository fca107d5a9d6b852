// The base of every window: a view made from a template, shown and hidden by an animator whose first layer has the
// states "show", "stay", "hide" and "hidden". The window layer makes and stacks them.
//
//   class QuitWindow : public ParameterlessWindow { void OnInitialize() override; };
//   REGISTER_WINDOW(QuitWindow, "windows/quit");   // in the .cpp
//   G::windows->ShowWindow<QuitWindow>();
#pragma once

#include <map>
#include <typeindex>

#include "ui/view.h"

namespace engine {
class Animator;
}

namespace mochi {

class Window : public View {
 public:
  static void Describe(Description<Window>& d);

  // For the layer, once the window is in place.
  void Initialize();

  // Each does nothing when the window is so already.
  void Show();
  void Hide();
  // Hides it, and destroys it once it is hidden. A second call raises the events again.
  void Close();
  Routine CloseWithDelay(float delay);

  bool IsVisible() const { return visible_; }
  bool is_closed() const { return closed_; }
  bool IsWindowStay() const { return IsInState("stay"); }
  bool IsWindowHiding() const { return IsInState("hide"); }
  bool IsWindowHidden() const { return !MustHasAnimator() || IsInState("hidden"); }

  // Makes the next PlayerTapped of this frame answer true.
  void MakeDebugTap() { debug_tap_frame_ = Time::frame_count(); }
  // Sets the flag and the pointer input, with no animation and no event.
  void SetVisible(bool value);
  std::string ToString() const;

  virtual bool NeedShowBackground() const { return true; }
  // A smaller one stays in front.
  virtual int ZOrder() const { return 0; }
  // False for a window that tells of a lasting failure: it stays when a flow clears the stack for windows of its own.
  virtual bool ClosesWithStack() const { return true; }
  virtual bool CanBeClosedByBackground() const;
  // A window whose template has no animator must answer false, or it is never destroyed.
  virtual bool MustHasAnimator() const { return true; }
  // The empty text plays nothing.
  virtual std::string_view WindowOpenSfx() const { return "window_show"; }
  virtual std::string_view WindowCloseSfx() const { return "ui_close"; }
  // True while it prepares its content over several frames.
  virtual bool IsRendering() const { return false; }

  // A handler that has no use for the window may leave the parameter out.
  Event<Window&> on_show;
  Event<Window&> on_hide;
  Event<Window&> on_close;
  Event<Window&> on_after_close;  // Just before its object is destroyed.

 protected:
  virtual void OnInitialize() {}
  virtual void OnShow() {}
  // The window still counts as visible.
  virtual void OnHide() {}

  // For the frame step of a window that closes on a tap anywhere. True once for each tap.
  bool PlayerTapped();
  void AnimatorShow(bool show);
  static void PlaySound(std::string_view sfx_id);

  Link<Animator> animator;

 private:
  bool IsInState(std::string_view state) const;
  Routine ClearRoutine();

  bool visible_ = false;
  bool closed_ = false;
  bool button0_down_ = false;
  int64_t debug_tap_frame_ = -1;
};

class ParameterlessWindow : public Window {};

// Showing it again while it is visible only refreshes its content.
template <class... Args>
class ParameterWindow : public Window {
 public:
  void Show(const Args&... args) {
    Window::Show();
    OnShow(args...);
  }

 protected:
  using Window::OnShow;
  virtual void OnShow(Args... args) = 0;
};

namespace WindowExtensions {

Routine WaitWindowHidingState(Ref<Window> window);

}  // namespace WindowExtensions

// Ties a window class to its template.
struct TemplatePathAttribute {
  static const std::map<std::type_index, std::string>& all();

  TemplatePathAttribute(const std::type_info& window_class, std::string path);
};

}  // namespace mochi

#define REGISTER_WINDOW(Class, path) \
  REGISTER_COMPONENT(Class);         \
  static const ::mochi::TemplatePathAttribute kTemplatePathOf##Class(typeid(Class), path)
