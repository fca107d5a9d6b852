#include "ui/screens/preloader_view.h"

#include "app/g.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/text/label.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"

namespace mochi {

REGISTER_COMPONENT(PreloaderView);

void PreloaderView::Describe(Description<PreloaderView>& d) {
  d.Field("progress_bar", &PreloaderView::progress_bar_).Required();
  d.Field("loading_label", &PreloaderView::loading_label_).Required();
  d.Field("glow", &PreloaderView::glow_);
}

// The glow turns across nearly the whole screen, which the software driver then draws anew at every frame: over three
// cores of the four that the loading screen took. Behind a window that waits for the player, such as the start's
// Retry, which may wait for ever, nobody sees it turn, so it holds still until the window closes.
void PreloaderView::OnStep() {
  loading_label_->set_text(L::T("loading..."));
  if (!glow_) return;
  const float speed = G::windows && G::windows->HasAnyVisible() ? 0 : 1;
  for (const Ref<engine::ClipState>& clip : glow_->states()) clip->speed = speed;
}

}  // namespace mochi
