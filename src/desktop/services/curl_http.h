// HTTP on libcurl. Transfers move on inside `Poll`, which never waits for the network, so they need no thread.
#pragma once

#include "engine/services/http.h"

namespace desktop {

class CurlTransfer;

class CurlHttp : public engine::Http {
 public:
  // With `wait_for_loopback`, `Poll` does wait for the transfers to this machine, one after the other.
  explicit CurlHttp(bool wait_for_loopback);
  CurlHttp(const CurlHttp&) = delete;
  ~CurlHttp() override;

  std::shared_ptr<engine::HttpTransfer> Send(engine::HttpRequest request, engine::HttpCallbacks callbacks) override;
  engine::HttpResponse SendAndWait(engine::HttpRequest request, std::stop_token stop) override;
  void Poll() override;

 private:
  bool wait_for_loopback_;
  std::vector<std::shared_ptr<CurlTransfer>> transfers_;
};

}  // namespace desktop
