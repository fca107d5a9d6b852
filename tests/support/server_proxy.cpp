#include "support/server_proxy.h"

#include <httplib.h>

#include "app/settings.h"

namespace test {

ServerProxy::ServerProxy()
    : upstream_(mochi::Settings::SERVER_URL), listener_(0, [this](httplib::Server& http) { AddRoutes(http); }) {
  mochi::Settings::SERVER_URL = listener_.url();
}

void ServerProxy::AddRoutes(httplib::Server& http) {
  http.Post("/gateway", [this](const httplib::Request& request, httplib::Response& response) {
    mochi::MsgPackDataReader reader(server::AsBytes(request.body));
    if (auto reply = TakeReply(server::ReadCode(reader))) {
      response.body = std::move(*reply);
    } else {
      response.body = httplib::Client(upstream_).Post(request.path, request.headers, request.body, "")->body;
    }
  });
  http.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    downloads_ += request.method == "GET";
    const_cast<httplib::Request&>(request).ranges.clear();
    response.set_redirect(upstream_ + request.path);
  });
}

void ServerProxy::Script(int32_t code, std::string reply_body) {
  const std::lock_guard lock(mutex_);
  replies_[code].push_back(std::move(reply_body));
}

std::optional<std::string> ServerProxy::TakeReply(int32_t code) {
  const std::lock_guard lock(mutex_);
  calls_.push_back(code);
  std::deque<std::string>& replies = replies_[code];
  if (replies.empty()) return std::nullopt;
  std::string reply = std::move(replies.front());
  replies.pop_front();
  return reply;
}

std::vector<int32_t> ServerProxy::calls() const {
  const std::lock_guard lock(mutex_);
  return calls_;
}

}  // namespace test
