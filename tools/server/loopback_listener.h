// An HTTP server on threads of its own, which only this machine can reach.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace server {

class LoopbackListener {
 public:
  // Returns once it is listening. Port 0 takes any free one. Throws when the port is taken.
  LoopbackListener(int port, const std::function<void(httplib::Server&)>& add_routes);
  ~LoopbackListener();

  // "http://127.0.0.1:port"
  std::string url() const;

 private:
  std::unique_ptr<httplib::Server> http_;
  int port_;
  std::thread thread_;
};

}  // namespace server
