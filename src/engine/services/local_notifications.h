// Notifications that the device shows later, while the game is not in front.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct LocalNotification {
  double delay_seconds = 0;
  std::string title;
  std::string message;
  uint32_t accent_rgba = 0x000000FF;
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  std::string large_icon;
  std::string channel = "default";
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  // Returns its id.
  virtual int32_t Schedule(const LocalNotification& notification) = 0;
  virtual void Cancel(int32_t id) = 0;
  // Removes all that the device shows or holds for the game.
  virtual void ClearAll() = 0;
};

}  // namespace engine
