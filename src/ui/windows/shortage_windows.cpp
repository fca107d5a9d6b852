/*
 * Play in these windows reports the click under the window's own source name, opens the play
 * window with a fresh token, and then closes the window it was pressed in.
 */
#include "ui/windows/shortage_windows.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "m3/flow/levels/match_three.h"

namespace mochi {

REGISTER_WINDOW(NoGoldWindow, "windows/no_gold/no_gold_window");
REGISTER_WINDOW(NoLevelWindow, "windows/no_levels/no_levels_window");

void ShortageWindow::Describe(Description<ShortageWindow>& d) {
  d.Extends<Window>();
  d.Method("OnPlay", &ShortageWindow::OnPlay);
}

void ShortageWindow::OnPlay() {
  Analytics::SendGuiEvent(event_source(), "clicked_on_play");
  MatchThree& m3 = *G::engine->m3;
  m3.windows->ShowPlayWindow(m3.CreateToken());
  Close();
}

void NoLevelWindow::Show(std::string block_message) {
  Window::Show();
  constexpr std::string_view kMore = " more";
  // The search resumes where the text was cut, so a repeat that slides into that place is found
  // too: "2 more more stars" ends as "2 stars".
  for (size_t at = 0; (at = block_message.find(kMore, at)) != std::string::npos;) block_message.erase(at, kMore.size());
  SetChildText("panel/content/tf_description", block_message);
}

}  // namespace mochi
