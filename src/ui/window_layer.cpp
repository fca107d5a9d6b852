/*
 * Makes windows from their templates on demand and keeps them in a map by class, while the
 * windows' own events tell it which are visible, hiding or gone. A request goes through
 * GetOrCreateWindow to the window's Show, whose event puts it in the visible list, sorts that list
 * and moves the dim background under the topmost window. Closing takes the window out of the map
 * and the list at once, and the next queued window starts only after the closed one has finished
 * hiding. Init has to run before the first window is made, since it finds the container and the
 * background.
 */
#include "ui/window_layer.h"

#include "app/engine.h"
#include "app/g.h"
#include "core/containers/collections.h"
#include "core/scene/components.h"
#include "core/scene/hierarchy.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "home/hud/hint_manager.h"
#include "home/hud/tutorial_arrow_manager.h"
#include "ui/object_templates.h"
#include "ui/screens/screen_manager.h"
#include "ui/widgets/background_controller.h"
#include "ui/widgets/pointer_helpers.h"
#include "ui/widgets/safe_area.h"

namespace mochi {
namespace {

constexpr float kBackgroundOverhang = 100;

// The class must have been tied to a path by REGISTER_WINDOW. Otherwise this throws, before
// CreateWindow has made an object or a map entry.
const std::string& GetTemplatePath(std::type_index window_class) {
  const auto found = TemplatePathAttribute::all().find(window_class);
  if (found != TemplatePathAttribute::all().end()) return found->second;
  Error::Throw("Window class do not have PrefabPath attribute, so it's unable to obtain prefab path, window class = " +
               TypeName(window_class));
}

// The typeid of a reference to a polymorphic object gives its real class, so a handler that gets a
// plain Window& still finds the key of the subclass.
std::type_index ClassOfWindow(const Window& window) { return typeid(window); }

// While the engine or its screen manager does not exist yet, this counts as no curtain, so that
// early windows need not wait.
bool IsBehindACurtain() {
  return G::engine && G::engine->screen_manager && G::engine->screen_manager->have_switch_screen();
}

// A window is doomed right after its on_after_close.
auto WaitUntilGone(Ref<Window> window) {
  return WaitUntil([window] { return window->is_doomed(); });
}

}  // namespace

REGISTER_COMPONENT(WindowLayer);

void WindowLayer::Describe(Description<WindowLayer>& d) {
  // For the test bot: what a tap on the dimmed background does.
  d.Method("CloseActiveWindow", [](WindowLayer& layer) { layer.CloseActiveWindow(); });
}

Ref<HintManager> WindowLayer::GetHintManager() const { return GetComponent<HintManager>(); }

Ref<TutorialArrowManager> WindowLayer::GetArrowManager() const { return GetComponent<TutorialArrowManager>(); }

// The background lies inside window_container_ and is thus a sibling of the windows, which lets
// PushBackgroundUnder slide it between them. The child paths have to match the names in the
// layer's object.
void WindowLayer::Init() {
  camera_ = GetChild<Camera>(object(), "camera");
  safe_area_adapter_ = GetChild<IOSSafeAreaAnchorAdapter>(object(), "canvas");
  window_container_ = GetChild(object(), "canvas/window_container");
  bg_controller_ = GetChild<BackgroundController>(window_container_, "bg");
  bg_controller_->GetComponent<ClickHandlerMediator>()->on_click.Subscribe(this, &WindowLayer::CloseActiveWindow);
  bg_controller_->Init();
}

Ref<Window> WindowLayer::GetOrCreateWindow(std::type_index window_class) {
  // The test is for the key, not for a live window. An entry whose window was destroyed without
  // Close therefore ends in the error below, and no second window is made.
  const Ref<Window> window = windows_.contains(window_class) ? GetWindow(window_class) : CreateWindow(window_class);
  if (!window) {
    Log::Error("Failed to create window TYPE={" + TypeName(window_class) + "}");
    return nullptr;
  }
  window->Enable();
  return window;
}

Ref<Window> WindowLayer::GetWindow(std::type_index window_class) const {
  return DictionaryExtensions::GetOr(windows_, window_class);
}

Ref<Window> WindowLayer::CreateWindow(std::type_index window_class) {
  const Ref<SceneObject> copy = ObjectTemplates::New(GetTemplatePath(window_class), window_container_);
  copy->set_name(ShortTypeName(window_class));
  // Stored before Initialize, so GetWindow already finds the window while it sets itself up. The
  // layer subscribes only afterwards and does not hear events raised during Initialize.
  const Ref<Window> window = windows_[window_class] = EnsureComponent<Window>(copy);
  // Until it is shown, it must not swallow what is meant for the windows below.
  window->SetMouseInteraction(false);
  window->Initialize();
  window->on_show.Subscribe(this, &WindowLayer::OnWindowShow);
  window->on_hide.Subscribe(this, &WindowLayer::OnWindowHide);
  window->on_close.Subscribe(this, &WindowLayer::OnWindowClose);
  window->on_after_close.Subscribe(this, &WindowLayer::OnAfterWindowClose);
  return window;
}

void WindowLayer::CloseVisibleStack() {
  // Runs over a copy, because Close leads to OnWindowClose, which erases from visible_windows_
  // during the loop.
  for (const Ref<Window>& window : std::vector(visible_windows_)) {
    if (window->ClosesWithStack()) window->Close();
  }
}

// With a window visible, ShowNextQueued returns at once and the entry waits for
// OnAfterWindowClose. With only a curtain in the way, it starts the wait for the curtain.
void WindowLayer::WhenNoneIsVisible(std::function<void()> show) {
  if (!HasAnyVisible() && !IsBehindACurtain()) return show();
  window_queue_.push_back(std::move(show));
  ShowNextQueued();
}

void WindowLayer::ShowNextQueued() {
  if (window_queue_.empty() || HasAnyVisible()) return;
  if (IsBehindACurtain()) {
    // The flag lets only one routine wait for the curtain, however many windows are queued
    // meanwhile.
    if (!std::exchange(waits_for_screen_, true)) StartRoutine(ShowNextOnceTheScreenShows());
    return;
  }
  // The entry leaves the queue before it runs, since showing a window can add entries or lead back
  // here.
  const std::function<void()> show = std::move(window_queue_.front());
  window_queue_.pop_front();
  show();
}

Routine WindowLayer::ShowNextOnceTheScreenShows() {
  co_await WaitWhile(IsBehindACurtain);
  // Cleared first, so that ShowNextQueued can start a new wait if it meets another curtain. It
  // also looks again for a window that was shown in the meantime.
  waits_for_screen_ = false;
  ShowNextQueued();
}

bool WindowLayer::HasAnyOf(const std::vector<std::type_index>& check_types) const {
  return std::ranges::any_of(visible_windows_,
                             [&](const Ref<Window>& window) { return Contains(check_types, ClassOfWindow(*window)); });
}

Ref<Window> WindowLayer::FindWindowByName(std::string_view window_name) const {
  for (const Ref<Window>& window : visible_windows_) {
    if (window->owner().name() == window_name) return window;
  }
  return nullptr;
}

std::string WindowLayer::GetTopmostWindowName() const {
  return HasAnyVisible() ? GetTopmostWindow()->owner().name() : "";
}

// Waits for the window to be created, not to be visible. A limit of 0 does not wait, and kInfinity
// never runs out. With a limit of 1 and a delta of 0.4, waited goes 0.4, 0.8, 1.2, so it gives up
// after three frames.
Routine WindowLayer::WaitForWindowOf(std::type_index window_class, float time_seconds) {
  for (float waited = 0; waited < time_seconds && !windows_.contains(window_class);) {
    waited += Time::delta();
    co_await NextFrame();
  }
}

// Keeps to the one window it found: a newer window of the same class does not prolong the wait.
Routine WindowLayer::WaitForCloseOf(std::type_index window_class, float time_to_appear) {
  co_await WaitForWindowOf(window_class, time_to_appear);
  if (const Ref<Window> window = GetWindow(window_class)) co_await WaitUntilGone(window);
}

Routine WindowLayer::CloseAndWait(std::type_index window_class) {
  // Fetched before Close, which takes the window out of the map.
  const Ref<Window> window = GetWindow(window_class);
  if (!window) co_return;
  window->Close();
  co_await WaitUntilGone(window);
}

Routine WindowLayer::ShowLater(std::type_index window_class, float delay) {
  // Created before the delay, so the pause does not also postpone the loading. The window may be
  // destroyed during the pause, hence the second check.
  const Ref<Window> window = GetOrCreateWindow(window_class);
  co_await WaitSeconds(delay);
  if (window) window->Show();
}

Routine WindowLayer::ShowAfterRender(Ref<Window> window) {
  // A window destroyed while it renders ends the wait too, and is then not shown.
  co_await WaitWhile([&] { return window && window->IsRendering(); });
  if (window) window->Show();
}

Routine WindowLayer::WaitForWindowStay(Ref<Window> window) {
  co_await WaitUntil([&] { return !window || window->IsWindowStay(); });
}

Ray WindowLayer::CastRayFromWindowsCamera(Vec2 target_pos) const {
  // The test is on the pointer's own position, not on target_pos.
  return InputUtils::IsInputInScreen(Input::pointer_position()) ? camera_->ScreenPointToRay(target_pos)
                                                                : Ray{kZero, kZero};
}

void WindowLayer::OnWindowShow(Window& window) {
  std::erase(hiding_windows_, &window);
  // Its OnShow may have closed it again.
  if (!window.IsVisible()) return;
  ListExtensions::AddOnce(visible_windows_, &window);
  // Must come before UpdateBackground, which places the background by the topmost window's sibling
  // index.
  SortWindows();
  Log::Info(Format("window show ID={0}, sibling_index={{{1}}}", window, window.owner().sibling_index()));
  UpdateBackground();
}

// Hiding alone starts nothing from the queue; that is left to OnAfterWindowClose.
void WindowLayer::OnWindowHide(Window& window) {
  std::erase(visible_windows_, &window);
  ListExtensions::AddOnce(hiding_windows_, &window);
  Log::Info(Format("window hide ID={{{0}}}, window_stack={{{1}}}", window, ReportWindowStack()));
  UpdateBackground();
}

// The class is free as soon as Close is called, so a new window of it can be made while this one
// still plays its hide animation.
void WindowLayer::OnWindowClose(Window& window) {
  // By a second Close, a newer window of its class may have taken its place.
  if (GetWindow(ClassOfWindow(window)) == &window) windows_.erase(ClassOfWindow(window));
  std::erase(visible_windows_, &window);
}

void WindowLayer::OnAfterWindowClose(Window& window) {
  std::erase(hiding_windows_, &window);
  ShowNextQueued();
}

// Only the topmost window is asked. If it refuses, the tap does not pass to the windows below.
void WindowLayer::CloseActiveWindow() {
  const Ref<Window> window = GetTopmostWindow();
  if (window && window->CanBeClosedByBackground() && window->NeedShowBackground()) window->Close();
}

// The largest ZOrder goes to the bottom, and the stable sort keeps equal ones in the order they
// were shown. Windows of order 0, -10 and 0, shown in that order, end as first, third, second with
// sibling indices 1, 2 and 3.
void WindowLayer::SortWindows() {
  std::ranges::stable_sort(visible_windows_, std::greater(),
                           [](const Ref<Window>& window) { return window->ZOrder(); });
  int index = 0;
  for (const Ref<Window>& window : visible_windows_) window->owner().SetSiblingIndex(++index);
}

void WindowLayer::UpdateBackground() {
  const Ref<Window> window = GetTopmostWindow();
  if (!window && !window_queue_.empty()) return;  // The next one is about to show.
  // Only the topmost window counts: if it needs no background, a lower one that does goes without.
  if (!window || !window->NeedShowBackground()) return bg_controller_->Hide();
  PushBackgroundUnder(*window);
  bg_controller_->Show();
}

void WindowLayer::PushBackgroundUnder(Window& window) {
  SceneObject& bg = bg_controller_->owner();
  // Going first makes the background count in the window's index wherever it lay before. From
  // lower, top, background it becomes background, lower, top; the top window has index 2, and the
  // background moves to 1, right under it.
  bg.SetAsFirstSibling();
  bg.SetSiblingIndex(window.owner().sibling_index() - 1);
  // At the window's depth too, for a canvas that is drawn by depth rather than in order.
  RectTransform& rect = RectTransform::Of(bg);
  rect.set_anchored_position(Vec2(0));
  bg.set_local_position(Vec3(Vec2(bg.local_position()), static_cast<float>(window.ZOrder())));
  rect.SetOffsets(Vec2(-kBackgroundOverhang), Vec2(kBackgroundOverhang));
}

std::string WindowLayer::ReportWindowStack() const {
  std::string report;
  for (const Ref<Window>& window : visible_windows_) report += (report.empty() ? "" : ", ") + window->ToString();
  return report.empty() ? "EMPTY" : report;
}

}  // namespace mochi
