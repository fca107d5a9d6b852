/*
 * Runs the game's requests as transfers that move on only inside Poll. Send queues a CurlTransfer
 * around a CurlExchange; Poll advances each one, which reports its progress and, when it is done,
 * calls on_done and closes, and Poll then drops the closed ones. SendAndWait goes past the queue
 * and blocks its caller until the exchange ends or is stopped.
 */
#include "desktop/services/curl_http.h"

#include "desktop/services/curl_exchange.h"
#include "engine/base/engine_log.h"

namespace desktop {

using namespace engine;

// Shows the game an exchange's progress, at the one moment of the frame when that may change.
class CurlTransfer : public HttpTransfer {
 public:
  CurlTransfer(HttpRequest request, HttpCallbacks callbacks)
      : exchange_(std::make_unique<CurlExchange>(std::move(request))), callbacks_(std::move(callbacks)) {}

  // Only the answer is set here: the next Advance still passes it to on_done and closes the
  // transfer.
  void Abort() override {
    if (!is_done()) response_ = {.state = HttpState::Aborted, .error = "The request was aborted"};
  }

  void Advance(bool wait_for_loopback) {
    if (!is_done()) {
      wait_for_loopback && exchange_->is_loopback() ? exchange_->RunToEnd() : exchange_->Advance();
      ReportProgress();
    }
    if (!is_done() && exchange_->is_done()) response_ = std::move(exchange_->response());
    if (!is_done()) return;
    if (callbacks_.on_done) Guarded([&] { callbacks_.on_done(response_); });
    Close();
  }

  // Also lets go of the callbacks' owner, who may well be holding this transfer.
  void Close() {
    Abort();
    // A null exchange is what marks the transfer as closed for Poll.
    exchange_ = nullptr;
    callbacks_ = {};
  }

  bool is_closed() const { return !exchange_; }

 private:
  void ReportProgress() {
    if (exchange_->received() == reported_) return;
    reported_ = exchange_->received();
    if (callbacks_.on_progress) Guarded([&] { callbacks_.on_progress(reported_, exchange_->expected()); });
    // Asked again, as on_progress may have aborted the transfer. Each fragment takes the body
    // away, so the next holds only new bytes; an answer outside 2xx keeps its body whole for
    // on_done.
    if (callbacks_.on_fragment && !is_done() && exchange_->response().status / 100 == 2) {
      Guarded([&] { callbacks_.on_fragment(std::exchange(exchange_->response().body, {})); });
    }
  }

  std::unique_ptr<CurlExchange> exchange_;
  HttpCallbacks callbacks_;
  int64_t reported_ = 0;
};

CurlHttp::CurlHttp(bool wait_for_loopback) : wait_for_loopback_(wait_for_loopback) {}

CurlHttp::~CurlHttp() {
  // Closing drops the callbacks without calling on_done.
  for (const auto& transfer : std::exchange(transfers_, {})) transfer->Close();
}

std::shared_ptr<HttpTransfer> CurlHttp::Send(HttpRequest request, HttpCallbacks callbacks) {
  // The exchange starts its clock here, though no bytes move before Poll.
  return transfers_.emplace_back(std::make_shared<CurlTransfer>(std::move(request), std::move(callbacks)));
}

HttpResponse CurlHttp::SendAndWait(HttpRequest request, std::stop_token stop) {
  CurlExchange exchange(std::move(request));
  exchange.RunToEnd(stop);
  return std::move(exchange.response());
}

void CurlHttp::Poll() {
  // Over a copy: what a callback sends waits for the next frame.
  for (const auto& transfer : std::vector(transfers_)) transfer->Advance(wait_for_loopback_);
  std::erase_if(transfers_, [](const auto& transfer) { return transfer->is_closed(); });
}

}  // namespace desktop
