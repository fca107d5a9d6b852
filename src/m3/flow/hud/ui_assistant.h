// Switches the level's interface between pages, each a set of panels.
#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"

namespace mochi {

class CPanel;
class Window;

class UIAssistant : public Component {
 public:
  struct Page {
    static constexpr std::string_view kSameMusic = "-";

    static void Describe(Description<Page>& d);

    std::string name;
    std::vector<Link<CPanel>> panels;
    std::vector<Link<CPanel>> ignoring_panels;  // Left as they are.
    std::string soundtrack{kSameMusic};
    bool default_page = false;
    bool setTimeScale = false;
    float timeScale = 1;
  };

  [[clang::no_destroy]] static inline Link<UIAssistant> main;
  [[clang::no_destroy]] static inline Event<> onScreenResize;
  [[clang::no_destroy]] static inline Event<std::string> onShowPage;

  static void Describe(Description<UIAssistant>& d);

  // Dropped while a panel's clip plays. Names that match nothing are ignored, here and below.
  void ShowPage(const Page& page, bool immediate);
  void ShowPage(std::string_view page_name, bool immediate = false);
  void ShowPreviousPage() { ShowPage(previous_page_); }
  const std::string& GetCurrentPage() const { return current_page_; }
  const Page* GetDefaultPage() const;

  void SetPanelVisible(std::string_view panel_name, bool visible, bool immediate);
  void FreezPanel(std::string_view panel_name, bool value);
  void HideAll();
  Ref<SceneObject> GetTargetPanel() const { return target_panel_; }

  bool HasVisibleWindow() const;
  // Pauses the level, unless it is ending or a window is open.
  void ShowSettingWindow();
  void OnCloseSettingsWindow(Window& window);
  Routine OnTargetReached(bool is_level_hard);

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnStep() override;
  void OnDestroy() override;
  Ref<CPanel> FindPanel(std::string_view panel_name) const;
  Routine ReturnToField();

  Link<SceneObject> target_panel_;
  std::vector<Link<SceneObject>> ui_modules_;  // Other trees whose panels it switches.
  std::vector<Page> pages_;
  std::vector<Link<CPanel>> panels_;
  Vec2 screen_size_{0};
  std::string current_page_;
  std::string previous_page_;
};

}  // namespace mochi
