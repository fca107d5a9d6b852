// Facts about the machine that the game runs on.
#pragma once

#include <string>

namespace engine {

enum class DevicePlatform { Desktop, Android, IPhone };

struct Device {
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleepTimeout = -2;

  bool is_mobile() const { return platform != DevicePlatform::Desktop; }

  DevicePlatform platform = DevicePlatform::Desktop;
  std::string language = "en";  // Two lower-case letters, as in ISO 639-1.
  std::string model;
  std::string operating_system;
  std::string processor;
  std::string graphics;  // Filled in by the drawing back end, when there is one.
  int memory_megabytes = 0;
  std::string unique_id;         // The same in every run on one data folder.
  std::string advertising_id;    // Empty where the device has none.
  std::string install_referrer;  // Empty where the device has none.

  // Seconds without input until the screen may sleep. The game sets it and the window follows.
  int sleep_timeout = kSystemSleepTimeout;
};

}  // namespace engine
