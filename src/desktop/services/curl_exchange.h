// One request and its answer on libcurl, moved on by the thread that owns it.
#pragma once

#include <curl/curl.h>

#include <chrono>
#include <optional>

#include "engine/services/http.h"

namespace desktop {

class CurlExchange {
 public:
  explicit CurlExchange(engine::HttpRequest request);
  CurlExchange(const CurlExchange&) = delete;
  ~CurlExchange();

  // Does what can be done without waiting.
  void Advance();
  void RunToEnd(std::stop_token stop = {});

  bool is_loopback() const { return is_loopback_; }
  bool is_done() const { return response_.state != engine::HttpState::Processing; }
  // As far as it has come.
  engine::HttpResponse& response() { return response_; }
  int64_t received() const { return received_; }
  // 0 while the length is unknown.
  int64_t expected() const;

 private:
  void SetOptions();
  void SetHeaders();
  void Finish(CURLcode code);
  // The deadline of the whole exchange in seconds, for an answer of that many bytes, and what is left of it.
  double DeadlineFor(int64_t answer) const;
  double SecondsLeft() const;
  double SecondsPassed() const;
  // The time that the exchange has before its bytes are counted, past which it keeps the slowest pace.
  double Floor() const;
  // Ends the exchange when the bytes of the stretch that has run out came slower than the slowest pace, and gives the
  // seconds to the end of the stretch that runs.
  double KeepPace();
  // Sent and received.
  int64_t moved() const;
  int64_t body_limit() const { return request_.max_body >= 0 ? request_.max_body : engine::HttpRequest::kLargestBody; }
  static size_t OnHeader(char* data, size_t, size_t size, void* self);
  bool StaysOnOrigin(const std::pair<std::string, std::string>& header);
  static size_t OnBody(char* data, size_t, size_t size, void* self);

  engine::HttpRequest request_;
  engine::HttpResponse response_;
  std::string origin_;      // Of the request, which a redirection may not leave.
  std::string off_origin_;  // Where a redirection would have taken it.
  bool is_loopback_;
  std::chrono::steady_clock::time_point started_;
  int64_t received_ = 0;
  bool is_too_long_ = false;
  // When the stretch that runs began, in seconds after the start, and what had moved by then; none before the floor.
  std::optional<std::pair<double, int64_t>> stretch_;
  std::optional<double> too_slow_;  // The pace, in bytes a second, of the stretch that ended the exchange.
  CURLM* multi_ = nullptr;
  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  char error_text_[CURL_ERROR_SIZE] = {};
};

}  // namespace desktop
