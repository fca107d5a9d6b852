// A stand-in for the game's server: the calls, the data files, and sinks for crash reports and statistics.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/loopback_listener.h"

namespace server {

class StandIn {
 public:
  // Under the game's data folder, when it runs inside the game.
  static constexpr char kFolder[] = "server";

  // Serves from now until its end. Port 0 takes any free one.
  StandIn(const std::filesystem::path& data_dir, const std::filesystem::path& content, int port = 0);
  ~StandIn();

  std::string url() const { return listener_.url(); }

 private:
  class Routes;

  std::unique_ptr<Routes> routes_;
  LoopbackListener listener_;
};

}  // namespace server
