#include "server/loopback_listener.h"

#include <fmt/format.h>
#include <httplib.h>

#include "engine/base/exception.h"
#include "engine/services/net_limits.h"

namespace server {
namespace {

constexpr char kHost[] = "127.0.0.1";
constexpr size_t kWorkers = 3;
constexpr size_t kLargestRequest = engine::NetLimits::kLargestBody;

// The library's default would let a second server share the port unnoticed.
void ReuseAddressOnly(int socket) {
  const int on = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

}  // namespace

LoopbackListener::LoopbackListener(int port, const std::function<void(httplib::Server&)>& add_routes)
    : http_(std::make_unique<httplib::Server>()) {
  http_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  http_->set_socket_options(ReuseAddressOnly).set_tcp_nodelay(true).set_payload_max_length(kLargestRequest);
  http_->set_keep_alive_max_count(1);  // An idle connection would hold a worker, and delay the stop.
  add_routes(*http_);

  port_ = port == 0 ? http_->bind_to_any_port(kHost) : http_->bind_to_port(kHost, port) ? port : -1;
  if (port_ < 0) throw engine::Exception(fmt::format("Cannot listen on {}:{}", kHost, port));
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  while (!http_->is_running()) std::this_thread::yield();  // Until then a stop would go unheard.
}

LoopbackListener::~LoopbackListener() {
  http_->stop();
  thread_.join();
}

std::string LoopbackListener::url() const { return fmt::format("http://{}:{}", kHost, port_); }

}  // namespace server
