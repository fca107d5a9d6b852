// One run of the game, as both `mochi` and `mochi-drive` start and end it: content, fonts, services, server, scene.
#pragma once

#include <memory>

#include "desktop/launch/options.h"
#include "desktop/services/desktop_services.h"
#include "desktop/window/window.h"

namespace server {
class StandIn;
}

namespace desktop {

class Client {
 public:
  // Returns with the first scene instantiated and no frame run. Throws with one clear line when something is missing.
  Client(const Options& options, Window::Mode mode);
  Client(const Client&) = delete;
  ~Client();

  Window& window() { return window_; }

 private:
  Window window_;
  std::unique_ptr<DesktopServices> services_;
  std::unique_ptr<server::StandIn> server_;
};

}  // namespace desktop
