/*
 * Polls the preferences' store status and turns each new run of failed writes into one window,
 * whose text is chosen by errno. The watch decides when to show and close; the window only turns
 * the errno that it is shown with into text.
 */
#include "app/save/save_failed_window.h"

#include <cstring>

#include "app/commands/command_queue.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/save/save_failed_watch.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "engine/ui/text/label.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"

namespace mochi {

REGISTER_WINDOW(SaveFailedWindow, "windows/save_failed/save_failed_window");

void SaveFailedWindow::Describe(Description<SaveFailedWindow>& d) {
  d.Extends<Window>();
  d.Field("tf_description", &SaveFailedWindow::tf_description_).Required();
}

void SaveFailedWatch::Update() {
  const Preferences::StoreStatus status = Service<Preferences>().store_status();
  // It waits for the windows and the queued steps of the game, such as a level's start, so as not to stand among
  // the windows that they open.
  const bool is_idle = !G::windows->HasAnyVisible() && G::engine->cmd->IsEmpty();
  // The run count keeps a poll made every frame from reopening the window: if the player closes it
  // while run 2 still fails, runs_told_ is already 2, and only run 3 shows it again. While the
  // game is busy nothing is recorded, so the telling is put off, not lost.
  if (status.failing && status.failed_runs != runs_told_ && is_idle) {
    runs_told_ = status.failed_runs;
    Log::Info(Format("The player is told that the game cannot be saved: {0}", std::strerror(status.error)));
    G::windows->ShowWindow<SaveFailedWindow>(status.error);
  } else if (!status.failing && runs_told_ > 0) {
    G::windows->CloseWindow<SaveFailedWindow>();
  }
}

std::string SaveFailedWindow::Explanation(int error) {
  // A used-up quota counts as a full disk, since freeing space helps in both cases.
  if (error == ENOSPC || error == EDQUOT) {
    return L::T(
        "There is no room left on the disk, so the game cannot be saved. Free some space: the game keeps trying, and "
        "saves all that you play meanwhile once there is room. Keep the game open until then.");
  }
  return L::T(
      "The disk is read-only or failing, so the game cannot be saved. Check the disk, or free some space: the game "
      "keeps trying, and saves all that you play meanwhile once it can. Keep the game open until then.");
}

void SaveFailedWindow::OnShow(int error) { tf_description_->set_text(Explanation(error)); }

}  // namespace mochi
