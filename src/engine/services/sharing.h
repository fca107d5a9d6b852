// What the game hands to other programs: pictures for the gallery, files for the share sheet, addresses to open.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

class Texture;

class Sharing {
 public:
  virtual ~Sharing() = default;

  // Opaque. Throws when it cannot, since an older picture would be passed on in its place.
  virtual void WritePng(const Texture& picture, const std::filesystem::path& file) = 0;
  // Asks for the right to write to the gallery.
  virtual bool RequestGalleryPermission() = 0;
  // Copies the picture into an album. "{0}" in the pattern becomes a number that no picture there has yet. Throws
  // when the copy fails at once, so that the player can be told.
  virtual void SaveToGallery(const std::filesystem::path& picture, std::string_view album,
                             std::string_view name_pattern) = 0;
  // Failures of these are logged; the game does not hear of them.
  virtual void ShareFile(const std::filesystem::path& file, std::string_view subject, std::string_view text) = 0;
  // Web and mail addresses only.
  virtual void OpenUrl(std::string_view url) = 0;
};

}  // namespace engine
