/*
 * Asks the player to choose between the server's save and the local one, and passes the choice on
 * as an event. Describe names the controls the window cannot do without, and OnInitialize then
 * fills in their texts and subscribes the two buttons. Nothing is recovered or rewritten here:
 * that is left to whoever subscribes to OnRecover or OnRewrite.
 */
#include "app/rpc/world_recover_window.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"
#include "ui/text/l.h"

namespace mochi {

REGISTER_WINDOW(WorldRecoverWindow, "windows/world_recover/world_recover_window");

void WorldRecoverWindow::Describe(Description<WorldRecoverWindow>& d) {
  d.Extends<Window>();
  d.Field("btn_recover", &WorldRecoverWindow::btn_recover_).Required();
  d.Field("btn_rewrite", &WorldRecoverWindow::btn_rewrite_).Required();
  d.Field("tf_recover", &WorldRecoverWindow::tf_recover_).Required();
  d.Field("tf_rewrite", &WorldRecoverWindow::tf_rewrite_).Required();
  d.Field("tf_title", &WorldRecoverWindow::tf_title_).Required();
  d.Field("tf_description", &WorldRecoverWindow::tf_description_).Required();
}

void WorldRecoverWindow::OnInitialize() {
  tf_title_->set_text(L::T("ATTENTION!"));
  tf_description_->set_text(
      L::T("Your local save file conflicts with the one stored on the server.\n\n"
           "Recover save file from server or rewrite server file with current save?"));
  tf_recover_->set_text(L::T("Recover"));
  tf_rewrite_->set_text(L::T("Rewrite"));
  btn_recover_->on_click.Subscribe(this, &WorldRecoverWindow::RecoverClickHandler);
  btn_rewrite_->on_click.Subscribe(this, &WorldRecoverWindow::RewriteClickHandler);
}

void WorldRecoverWindow::RecoverClickHandler() {
  // Closing comes before the event in both handlers, so that subscribers run when the window was
  // already told to go.
  Close();
  OnRecover.Fire();
}

void WorldRecoverWindow::RewriteClickHandler() {
  Close();
  OnRewrite.Fire();
}

}  // namespace mochi
