// The user's pictures folder as the gallery, and xdg-open for the rest. Without a display the calls are only recorded.
#pragma once

#include "engine/services/sharing.h"

namespace desktop {

class DesktopSharing : public engine::Sharing {
 public:
  explicit DesktopSharing(bool has_display) : has_display_(has_display) {}

  void WritePng(const engine::Texture& picture, const std::filesystem::path& file) override;
  bool RequestGalleryPermission() override { return true; }
  void SaveToGallery(const std::filesystem::path& picture, std::string_view album,
                     std::string_view name_pattern) override;
  void ShareFile(const std::filesystem::path& file, std::string_view subject, std::string_view text) override;
  void OpenUrl(std::string_view url) override;

 private:
  bool has_display_;
};

}  // namespace desktop
