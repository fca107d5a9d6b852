/*
 * Takes photos of the game, keeps the latest in one cache file and opens a share window on it, and
 * shares a link for a reward. A photo passes from the camera's callback through ShowShareWindow,
 * which writes the file before showing anything. Sharing and saving to the gallery then read that
 * file, so they need a photo written earlier. Disk failures end in a log line and a message to the
 * player.
 */
#include "analytics/share/share_manager.h"

#include "analytics/analytics.h"
#include "analytics/share/share_window.h"
#include "app/engine.h"
#include "app/g.h"
#include "config/outreach.h"
#include "core/containers/collections.h"
#include "core/event_manager.h"
#include "economy/billing/billing_windows.h"
#include "economy/rewards/rewards.h"
#include "engine/render/texture.h"
#include "engine/services/directories.h"
#include "engine/services/files.h"
#include "engine/services/service.h"
#include "engine/services/sharing.h"
#include "engine/services/social_sdk.h"
#include "home/camera/photo_camera.h"
#include "ui/screens/screen_manager.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"
#include "ui/windows/info_window.h"
#include "ui/windows/splash_notices.h"

namespace mochi {
namespace {

// A visible window lies over the screen, so it names the place; the screen counts only when no
// window is open.
std::string WhatIsShown() {
  return Analytics::FormatEventString(G::windows->HasAnyVisible()
                                          ? G::windows->GetTopmostWindowName()
                                          : G::engine->screen_manager->current_screen()->owner().name());
}

// Why the photo could not be kept, as the player is told.
std::string PhotoFailure(const std::exception& error) {
  const auto* system = dynamic_cast<const std::system_error*>(&error);
  // Only codes of the generic category are compared with errno values, since the same number may
  // mean something else in another category. Everything else becomes 0.
  const int code = system && system->code().category() == std::generic_category() ? system->code().value() : 0;
  // A full disk and an exhausted quota can both be cured by freeing space. Other codes that
  // IsDiskFull accepts get the advice to check the disk instead.
  if (code == ENOSPC || code == EDQUOT) {
    return L::T("There is no room left on the disk, so the photo cannot be saved. Free some space and try again.");
  }
  if (engine::IsDiskFull(code)) {
    return L::T("The disk is read-only or failing, so the photo cannot be saved. Check the disk and try again.");
  }
  return L::T("The photo could not be saved. Try again.");
}

// The log gets the technical reason, the player only the advice.
void TellPhotoNotSaved(std::string_view what, const std::exception& error) {
  Log::Error(Format("Can't {0}: {1}", what, error.what()));
  G::windows->ShowWindow<InfoWindow>(L::T("Error"), PhotoFailure(error), L::T("OK"));
}

}  // namespace

SocialPostShare::SocialPostShare(ConfRef<ConfShare> conf, Ref<Rewards> rewards)
    : conf_(std::move(conf)), rewards_(std::move(rewards)) {}

void SocialPostShare::SharePost() {
  // The callback holds a reference to this object, which keeps it alive until the result arrives.
  Service<SocialSdk>().ShareLink({.url = conf_->content_google_url},
                                 [self = Ref(this)](const ShareResult& result) { self->SharePostCallback(result); });
}

void SocialPostShare::SharePostCallback(const ShareResult& result) {
  Log::Info("Post share result: " + result.raw);
  // The reward needs a result that is neither cancelled nor in error; a cancelled share gets the
  // same window as a failed one.
  if (!result.cancelled && result.error.empty()) return GrantReward();
  G::windows->ShowWindow<BillingFailureWindow>(L::T("Something went wrong"));
}

void SocialPostShare::GrantReward() {
  G::windows->ShowWindow<QuestRewardWindow>(conf_->fb_share_reward);
  rewards_->Grant(conf_->fb_share_reward);
}

// Members are initialized in the order of their declaration, and social_share_ reads the member
// conf_share_, so conf_share_ must be declared ahead of it. The parameter has been moved from by
// then.
ShareManager::ShareManager(ConfRef<ConfShare> conf_share, Ref<Rewards> rewards)
    : conf_share_(std::move(conf_share)),
      last_screen_shot_path_(Service<Directories>().cache() / "sunny_mochi_screen_shot.png"),
      social_share_(New<SocialPostShare>(conf_share_, std::move(rewards))) {}

void ShareManager::TakeScreenshotFromRoom(const Ref<PhotoCamera>& photo_camera, bool need_show_hud) {
  G::engine->event_manager->FireEvent(EnumEventType::MAKE_PHOTO);
  // Read now and carried into the callback by value, because by the end of the frame another
  // window may be on top.
  const std::string source = WhatIsShown();
  Analytics::Send("game.photos." + source + ".take_screenshot");
  photo_camera->TakeAtEndOfFrame(need_show_hud, {this, [this, source](const Ref<Texture>& screen_shot) {
                                                   ShowShareWindow(G::windows->GetOrCreateWindow<ShareWindow>(),
                                                                   screen_shot, source);
                                                 }});
}

// Unlike a photo of the room, this one sends no analytics event of its own here, leaves the HUD
// out and has a fixed source name.
void ShareManager::TakeScreenshotFromPhotoStudio(const Ref<PhotoCamera>& photo_camera) {
  G::engine->event_manager->FireEvent(EnumEventType::DIZEZOVER_PHOTO);
  photo_camera->TakeAtEndOfFrame(/*need_show_hud=*/false,
                                 {this, [this](const Ref<Texture>& screen_shot) {
                                    ShowShareWindow(G::windows->GetOrCreateWindow<PhotoStudioShareWindow>(),
                                                    screen_shot, "photo_studio");
                                  }});
}

void ShareManager::ShowShareWindow(const Ref<ShareWindow>& window, const Ref<Texture>& screen_shot,
                                   std::string source) {
  // A share window would pass on the older picture that the file still holds.
  try {
    Service<Sharing>().WritePng(*screen_shot, last_screen_shot_path_);
  } catch (const std::exception& error) {
    // Leaves before the window is touched, so a failed write opens no share window.
    return TellPhotoNotSaved("write the photo", error);
  }
  // The window may be one that an earlier photo already used. Without this, the second photo would
  // fire OnShowShareWindow twice for one showing. Only this manager's subscriptions are removed.
  window->on_show.UnsubscribeAll(this);
  window->on_hide.UnsubscribeAll(this);
  window->on_show.Subscribe(this, [this] { OnShowShareWindow.Fire(); });
  window->on_hide.Subscribe(this, [this] { OnHideShareWindow.Fire(); });
  // Comes after the subscriptions, so that this showing is reported too.
  window->Show(screen_shot, std::move(source));
}

void ShareManager::ShareLastScreenShot() {
  // Each photo overwrites the same path, so this shares the latest one written. The text is the
  // message, a blank and the link.
  Service<Sharing>().ShareFile(last_screen_shot_path_, conf_share_->subject(),
                               conf_share_->message() + " " + conf_share_->content_google_url);
}

bool ShareManager::SaveLastScreenShotToGallery() {
  // Asked for before each save. A save that fails throws, which becomes a message to the player
  // and a false result.
  Service<Sharing>().RequestGalleryPermission();
  try {
    Service<Sharing>().SaveToGallery(last_screen_shot_path_, GALLERY_ALBUM_NAME, GALLERY_IMAGE_NAME);
    return true;
  } catch (const std::exception& error) {
    TellPhotoNotSaved("save the photo to the gallery", error);
    return false;
  }
}

// Only listed levels match, not those between them: with levels 5 and 10 in the list, 10 gives
// true and 7 gives false.
bool ShareManager::IsNeedToShowSocialShare(uint32_t current_main_level) const {
  return Contains(conf_share_->share_levels, current_main_level);
}

}  // namespace mochi
