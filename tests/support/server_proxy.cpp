#include "support/server_proxy.h"

#include <httplib.h>

#include "app/rpc/http_rpc.h"
#include "app/settings.h"

namespace test {

ServerProxy::ServerProxy()
    : upstream_(mochi::Settings::SERVER_URL), listener_(0, [this](httplib::Server& http) { AddRoutes(http); }) {
  mochi::Settings::SERVER_URL = listener_.url();
}

// A stalled call would hold the listener's end.
ServerProxy::~ServerProxy() { Mend(); }

void ServerProxy::AddRoutes(httplib::Server& http) {
  http.Post("/gateway", [this](const httplib::Request& request, httplib::Response& response) {
    mochi::MsgPackDataReader reader(server::AsBytes(request.body));
    const int32_t code = server::ReadCode(reader);
    if (Fail(code, request, response)) return;
    auto reply = TakeReply(code);
    response.body = reply ? std::move(*reply) : Forward(request);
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

void ServerProxy::Break(int32_t code, Fault fault) {
  mochi::HttpRPC::flow_timeout_sec = static_cast<double>(kGameWait.count());
  const std::lock_guard lock(mutex_);
  faults_[code] = fault;
}

void ServerProxy::Mend() {
  mochi::HttpRPC::flow_timeout_sec = mochi::HttpRPC::CALL_TIMEOUT_SEC;
  const std::lock_guard lock(mutex_);
  faults_.clear();
  mended_.notify_all();
}

std::string ServerProxy::Forward(const httplib::Request& request) const {
  return httplib::Client(upstream_).Post(request.path, request.headers, request.body, "")->body;
}

bool ServerProxy::Fail(int32_t code, const httplib::Request& request, httplib::Response& response) {
  std::unique_lock lock(mutex_);
  const auto fault = faults_.find(code);
  if (fault == faults_.end()) return false;
  calls_.push_back(code);
  const auto drop = [&] {
    response.set_content_provider(64, "application/octet-stream",
                                  [](size_t, size_t, httplib::DataSink&) { return false; });
  };
  switch (fault->second) {
    case Fault::Stall:
      // The server never sees the call, even when the proxy goes first.
      mended_.wait_for(lock, kStall, [&] { return !faults_.contains(code); });
      drop();
      break;
    case Fault::Drop: drop(); break;
    case Fault::LoseTheAnswer:
      lock.unlock();
      Forward(request);
      drop();
      break;
    case Fault::Rubbish:
      response.set_content("<html><body>Sign in to use the network</body></html>", "text/html");
      break;
  }
  return true;
}

std::vector<int32_t> ServerProxy::calls() const {
  const std::lock_guard lock(mutex_);
  return calls_;
}

}  // namespace test
