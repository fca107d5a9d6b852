// Installs every service in its desktop form for one data folder, and takes them down at the end of its scope.
#pragma once

#include <filesystem>
#include <string>

namespace desktop {

struct ServiceOptions {
  // Holds both the data and the cache. Empty: the user's XDG folders.
  std::filesystem::path data_dir;
  // Such as "ru". Empty: that of the user's locale.
  std::string language;
  // Without one no picture is saved and nothing is opened.
  bool has_display = false;
  // Opens the sound device, if there is one.
  bool has_sound = false;
  // Each frame waits for the loopback requests under way, so that a run on a fixed step repeats exactly.
  bool wait_for_loopback = true;
};

class DesktopServices {
 public:
  // Throws, with one clear line, when the folders cannot be made or another running game has them.
  explicit DesktopServices(const ServiceOptions& options);
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;
  // Stores the preferences. Answers that have not come yet are dropped.
  ~DesktopServices();
};

}  // namespace desktop
