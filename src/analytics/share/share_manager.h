// Takes screenshots and passes them on, and posts the game's link. Reached as `G::engine->share_manager`.
#pragma once

#include <filesystem>

#include "config/conf_ref.h"
#include "core/prelude.h"

namespace engine {
struct ShareResult;
class Texture;
}  // namespace engine

namespace mochi {

class PhotoCamera;
class Rewards;
class ShareWindow;
struct ConfShare;

class IShareManager : public Object {
 public:
  // Each shows its picture in a share window, or tells the player why it could not be kept.
  virtual void TakeScreenshotFromRoom(const Ref<PhotoCamera>& photo_camera, bool need_show_hud) = 0;
  virtual void TakeScreenshotFromPhotoStudio(const Ref<PhotoCamera>& photo_camera) = 0;
  virtual void ShareLastScreenShot() = 0;
  // False when the photo could not be saved, which the player has been told.
  virtual bool SaveLastScreenShotToGallery() = 0;
  virtual void SharePostToSocial() = 0;
  virtual bool IsNeedToShowSocialShare(uint32_t current_main_level) const = 0;

  Event<> OnShowShareWindow;
  Event<> OnHideShareWindow;
};

// Every post that succeeds is rewarded.
class SocialPostShare : public Object {
 public:
  SocialPostShare(ConfRef<ConfShare> conf, Ref<Rewards> rewards);

  void SharePost();

 private:
  void SharePostCallback(const ShareResult& result);
  void GrantReward();

  ConfRef<ConfShare> conf_;
  Ref<Rewards> rewards_;
};

class ShareManager : public IShareManager {
 public:
  static constexpr std::string_view GALLERY_ALBUM_NAME = "Sunny Mochis";
  static constexpr std::string_view GALLERY_IMAGE_NAME = "My Mochi {0}.png";

  ShareManager(ConfRef<ConfShare> conf_share, Ref<Rewards> rewards);

  void TakeScreenshotFromRoom(const Ref<PhotoCamera>& photo_camera, bool need_show_hud) override;
  void TakeScreenshotFromPhotoStudio(const Ref<PhotoCamera>& photo_camera) override;
  void ShareLastScreenShot() override;
  bool SaveLastScreenShotToGallery() override;
  void SharePostToSocial() override { social_share_->SharePost(); }
  bool IsNeedToShowSocialShare(uint32_t current_main_level) const override;

  // Makes the picture the last screenshot.
  void ShowShareWindow(const Ref<ShareWindow>& window, const Ref<Texture>& screen_shot, std::string source);

 private:
  ConfRef<ConfShare> conf_share_;
  std::filesystem::path last_screen_shot_path_;
  Ref<SocialPostShare> social_share_;
};

}  // namespace mochi
