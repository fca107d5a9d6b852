/*
 * Puts one picture on show and passes the player's wish to share or save it on to the share
 * manager, which keeps the last screenshot. Show must come first, as the statistics names in Share
 * and SaveToGallery are built from the source that it stores.
 */
#include "analytics/share/share_window.h"

#include "analytics/analytics.h"
#include "analytics/share/share_manager.h"
#include "app/engine.h"
#include "app/g.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/fitters.h"

namespace mochi {

REGISTER_WINDOW(ShareWindow, "windows/photo_studio/share_window");
REGISTER_WINDOW(PhotoStudioShareWindow, "windows/photo_studio/photo_studio_share_window");

void ShareWindow::Describe(Description<ShareWindow>& d) {
  d.Extends<Window>();
  d.Field("screen_shot", &ShareWindow::screen_shot_).Required();
  d.Field("screen_shot_fitter", &ShareWindow::screen_shot_fitter_).Required();
  d.Field("gallery_save", &ShareWindow::gallery_save_).Required();
  d.Field("saved_text", &ShareWindow::saved_text_).Required();
  d.Method("Share", &ShareWindow::Share);
  d.Method("SaveToGallery", &ShareWindow::SaveToGallery);
}

void ShareWindow::Show(const Ref<Texture>& screen_shot, std::string screenshot_source) {
  screenshot_source_ = std::move(screenshot_source);
  screen_shot_->sprite = New<Sprite>(screen_shot);
  // Width over height, so a picture of 1600 by 800 gives 2.
  screen_shot_fitter_->ratio = screen_shot->size().x / screen_shot->size().y;
  Window::Show();
}

void ShareWindow::Share() {
  Analytics::Send("game.photos." + screenshot_source_ + ".share_screenshot");
  G::engine->share_manager->ShareLastScreenShot();
  Close();
}

void ShareWindow::SaveToGallery() {
  // Sent before the attempt, so a save that fails is counted too.
  Analytics::Send("game.photos." + screenshot_source_ + ".save_screenshot_to_gallery");
  // On failure the window stays as it was, and the player can try again.
  if (!G::engine->share_manager->SaveLastScreenShotToGallery()) return;
  gallery_save_->SetActive(false);
  saved_text_->SetActive(true);
}

}  // namespace mochi
