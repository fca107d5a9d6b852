/*
 * Runs a window from Show through Hide to Close, firing an event at each stage. Close hides the
 * window and hands over to ClearRoutine, which waits for the window to be hidden before destroying
 * the object. Since others may destroy the window during a wait, the routines test is_destroyed()
 * before they touch it again.
 */
#include "ui/window.h"

#include "app/g.h"
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "quests/tutorial/tutorial.h"
#include "ui/object_templates.h"
#include "ui/sound/audio_assistant.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

struct TemplatePaths : std::map<std::type_index, std::string> {};

}  // namespace

void Window::Describe(Description<Window>& d) { d.Method("Close", &Window::Close); }

void Window::Initialize() {
  animator = GetComponent<Animator>();
  OnInitialize();
}

void Window::Show() {
  if (visible_) return;
  PlaySound(WindowOpenSfx());
  AnimatorShow(true);
  SetVisible(true);
  // The window already counts as visible here, and in Hide it still does during OnHide. The events
  // fire after the hooks.
  OnShow();
  on_show.Fire(*this);
}

void Window::Hide() {
  if (!visible_) return;
  PlaySound(WindowCloseSfx());
  AnimatorShow(false);
  OnHide();
  SetVisible(false);
  on_hide.Fire(*this);
}

void Window::Close() {
  Hide();
  closed_ = true;
  on_close.Fire(*this);
  // Started on the window layer, since the routine goes on to destroy this window.
  G::windows->StartRoutine(ClearRoutine());
}

Routine Window::ClearRoutine() {
  co_await WaitUntil([this] { return is_destroyed() || IsWindowHidden(); });
  if (is_destroyed()) co_return;
  {
    // The block ends before the unloading below, so the object's destruction is requested first.
    // The guard holds the object itself and needs nothing from the window when it runs.
    const ScopeExit even_if_a_handler_throws([doomed = object()] { doomed->Destroy(); });
    on_after_close.Fire(*this);
  }
  ObjectTemplates::UnloadUnused();
}

Routine Window::CloseWithDelay(float delay) {
  co_await WaitUntil([this] { return is_destroyed() || IsWindowStay(); });
  co_await WaitSeconds(delay);
  if (!is_destroyed()) Close();
}

void Window::SetVisible(bool value) {
  SetMouseInteraction(value);
  visible_ = value;
}

std::string Window::ToString() const {
  return Format("{0} ({1})", is_destroyed() ? "" : owner().name(), TypeName(typeid(*this)));
}

bool Window::CanBeClosedByBackground() const { return Tutorial::can_be_windows_closed_by_background; }

bool Window::PlayerTapped() {
  // The exchange uses up the debug tap, so it counts once, and only in its own frame.
  if (std::exchange(debug_tap_frame_, -1) == Time::frame_count()) return true;
  if (Input::WentDown()) {
    button0_down_ = true;
    return false;
  }
  const bool touch_ended = !Input::touches().empty() && Input::touches().front().phase == TouchPhase::Ended;
  // A mouse tap needs a press seen by this window earlier, so releasing a press it never saw does
  // not count.
  if (!touch_ended && !(button0_down_ && Input::WentUp())) return false;
  button0_down_ = false;
  return true;
}

void Window::AnimatorShow(bool show) {
  if (!animator) return;
  animator->Play(show ? "show" : "hide");
  animator->SetBool("show", show);
}

void Window::PlaySound(std::string_view sfx_id) {
  if (!sfx_id.empty()) AudioAssistant::TryShot(sfx_id);
}

bool Window::IsInState(std::string_view state) const { return animator && animator->IsInState(state); }

Routine WindowExtensions::WaitWindowHidingState(Ref<Window> window) {
  // The window is taken by value, so the reference in the lambda points into the routine's own
  // frame and lasts through the wait.
  co_await WaitUntil([&] { return !window || window->IsWindowHiding(); });
}

const std::map<std::type_index, std::string>& TemplatePathAttribute::all() { return Immortal<TemplatePaths>(); }

TemplatePathAttribute::TemplatePathAttribute(const std::type_info& window_class, std::string path) {
  // A second path for the same class replaces the first.
  Immortal<TemplatePaths>()[window_class] = std::move(path);
}

}  // namespace mochi
