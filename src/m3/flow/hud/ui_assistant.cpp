/*
 * Switches the level's interface between named pages, which say what panels to show, what panels
 * to leave alone, and what music and time scale to use. OnStart gathers the panels and opens the
 * default page, and later page changes go through ShowPage, which refuses while panels are
 * playing. The settings window is opened over the page "Pause", and once it closes ReturnToField
 * waits for the panels and asks for "Field". OnTargetReached makes a similar round trip for a
 * reached goal.
 */
#include "m3/flow/hud/ui_assistant.h"

#include "app/engine.h"
#include "app/g.h"
#include "core/scene/components.h"
#include "engine/render/screen.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/goals/session_limitation.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/hud/cpanel.h"
#include "ui/sound/audio_assistant.h"
#include "ui/window_layer.h"
#include "ui/windows/settings_window.h"
#include "ui/windows/target_is_reached_window.h"

namespace mochi {
namespace {

void PlaySoundtrack(const std::string& track) {
  if (track == UIAssistant::Page::kSameMusic || !G::engine || !G::engine->sound) return;
  // Pages that share a track do not restart it, so the music runs on across the switch.
  if (track != G::engine->sound->currentTrack()) G::engine->sound->PlayMusic(track);
}

}  // namespace

REGISTER_COMPONENT(UIAssistant);

void UIAssistant::Page::Describe(Description<Page>& d) {
  d.Field("name", &Page::name);
  d.Field("panels", &Page::panels);
  d.Field("ignoring_panels", &Page::ignoring_panels);
  d.Field("soundtrack", &Page::soundtrack);
  d.Field("default_page", &Page::default_page);
  d.Field("set_time_scale", &Page::setTimeScale);
  d.Field("time_scale", &Page::timeScale);
}

void UIAssistant::Describe(Description<UIAssistant>& d) {
  d.Field("target_panel", &UIAssistant::target_panel_);
  d.Field("ui_modules", &UIAssistant::ui_modules_);
  d.Field("pages", &UIAssistant::pages_);
  d.Method("ShowSettingWindow", &UIAssistant::ShowSettingWindow);
}

void UIAssistant::OnCreate() {
  main = this;
  screen_size_ = Screen::size();
}

void UIAssistant::OnStart() {
  // Only panels found now are managed, and their order matters: FindPanel returns the first one
  // with a name.
  const auto collect = [this](const Ref<CPanel>& panel) { panels_.push_back(panel); };
  ForeachComponentR<CPanel>(object(), collect);
  for (const Link<SceneObject>& module : ui_modules_) ForeachComponentR<CPanel>(module, collect);
  if (const Page* page = GetDefaultPage()) ShowPage(*page, true);
}

void UIAssistant::OnStep() {
  // The new size is stored before the event fires, so one change fires it once.
  if (std::exchange(screen_size_, Screen::size()) != Screen::size()) onScreenResize.Fire();
}

// A level that is taken away while it is paused must not leave the whole game so.
void UIAssistant::OnDestroy() {
  const auto page = std::ranges::find(pages_, current_page_, &Page::name);
  // A scale is undone only if the current page set it; otherwise it belongs to other code and is
  // left alone.
  if (page != pages_.end() && page->setTimeScale && page->timeScale != 1) Time::set_scale(1);
}

void UIAssistant::ShowPage(const Page& page, bool immediate) {
  // The request is dropped and not queued, so a caller that depends on it has to wait for
  // uiAnimation first, as ReturnToField does.
  if (CPanel::uiAnimation > 0 || current_page_ == page.name) return;
  previous_page_ = std::exchange(current_page_, page.name);

  for (const Link<CPanel>& panel : panels_) {
    // This list is tested first, so a panel in both lists is shown. A frozen panel can still be
    // shown, but not hidden.
    if (std::ranges::count(page.panels, panel) > 0) {
      panel->SetVisible(true, immediate);
    } else if (std::ranges::count(page.ignoring_panels, panel) == 0 && !panel->freez) {
      panel->SetVisible(false, immediate);
    }
  }
  // Listeners run when current_page_ is already the new page, but before its music and time scale
  // are set.
  onShowPage.Fire(page.name);
  PlaySoundtrack(page.soundtrack);
  // A page without a scale of its own keeps the last one: coming from a page that set 0, time
  // stays at 0.
  if (page.setTimeScale) Time::set_scale(page.timeScale);
}

void UIAssistant::ShowPage(std::string_view page_name, bool immediate) {
  const auto page = std::ranges::find(pages_, page_name, &Page::name);
  if (page != pages_.end()) ShowPage(*page, immediate);
}

// The first page marked as default wins. With none, OnStart opens no page and the panels stay as
// they are.
const UIAssistant::Page* UIAssistant::GetDefaultPage() const {
  const auto page = std::ranges::find_if(pages_, &Page::default_page);
  return page == pages_.end() ? nullptr : &*page;
}

Ref<CPanel> UIAssistant::FindPanel(std::string_view panel_name) const {
  for (const Link<CPanel>& panel : panels_) {
    if (panel->owner().name() == panel_name) return panel;
  }
  return nullptr;
}

void UIAssistant::SetPanelVisible(std::string_view panel_name, bool visible, bool immediate) {
  if (const Ref<CPanel> panel = FindPanel(panel_name)) panel->SetVisible(visible, immediate);
}

void UIAssistant::FreezPanel(std::string_view panel_name, bool value) {
  if (const Ref<CPanel> panel = FindPanel(panel_name)) panel->freez = value;
}

void UIAssistant::HideAll() {
  // Frozen panels are hidden too. The current page keeps its name, so asking for it again does
  // nothing, and only another page brings panels back.
  for (const Link<CPanel>& panel : panels_) panel->SetVisible(false, false);
}

bool UIAssistant::HasVisibleWindow() const { return G::windows && G::windows->HasAnyVisible(); }

void UIAssistant::ShowSettingWindow() {
  const auto session = GetComponent<SessionAssistant>();
  if (!session || session->limitation->IsReached() || session->goals->IsReached() || HasVisibleWindow()) return;
  ShowPage("Pause");
  const auto window = G::windows->GetOrCreateWindow<SettingsWindow>();
  window->on_hide.Subscribe(this, &UIAssistant::OnCloseSettingsWindow);
  window->ShowFromM3(session->GetPlayToken(), {session, &SessionAssistant::OnPause},
                     {session, &SessionAssistant::Quit});
}

void UIAssistant::OnCloseSettingsWindow(Window& window) {
  // GetOrCreateWindow may hand out the same window next time, and a handler left on it would then
  // be subscribed twice.
  window.on_hide.Unsubscribe(this, &UIAssistant::OnCloseSettingsWindow);
  // The level may have gone while they were open, and then there is no field to return to.
  if (owner().active_in_scene()) StartRoutine(ReturnToField());
}

// A request that came while a panel plays would be dropped, and the level would stay paused.
Routine UIAssistant::ReturnToField() {
  co_await WaitUntil([] { return CPanel::uiAnimation <= 0; });
  ShowPage("Field");
}

Routine UIAssistant::OnTargetReached(bool is_level_hard) {
  co_await WaitSeconds(1);
  G::windows->CloseVisibleStack();
  ShowPage("TargetIsReached");
  // Awaited, so the field is asked for only after the window's delayed close.
  co_await G::windows->ShowWindow<TargetIsReachedWindow>(is_level_hard)->CloseWithDelay(3);
  ShowPage("Field");
}

}  // namespace mochi
