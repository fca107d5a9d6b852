// HTTP requests that do not block the frame, and a blocking form for worker threads.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/net_limits.h"

namespace engine {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Head, Post };

// `Finished` means that an answer came, whatever its status.
enum class HttpState { Processing, Finished, Error, Aborted, TimedOut };
std::string_view ToString(HttpState state);

struct HttpRequest {
  // A POST of the fields as "application/x-www-form-urlencoded".
  static HttpRequest Form(std::string url, const HttpFields& fields);

  // Asks for the bytes from `first` to `last`, both included.
  void SetRange(int64_t first, int64_t last);

  std::string url;
  HttpMethod method = HttpMethod::Get;
  HttpFields headers;
  std::string body;
  // In real seconds. A `timeout` is the deadline of the whole exchange. Without one the deadline is that of
  // `HttpDeadline`, from `deadline_floor` (or its own floor when that is 0 or less) and the bytes of the request and of
  // the answer, which count as many as it says it has, or as have come. Neither passes NetLimits::kLongestSeconds, and
  // past the floor (`deadline_floor`, or that of `HttpDeadline`) the exchange also ends once its bytes come slower
  // than HttpDeadline's slowest pace.
  double connect_timeout = 0;
  double timeout = 0;
  double deadline_floor = 0;
  // The most bytes of body that the answer may bring; past them the exchange ends in an error. Below 0 takes up to
  // kLargestBody, far more than any answer that the game asks for without saying how long it is.
  int64_t max_body = -1;
  static constexpr int64_t kLargestBody = NetLimits::kLargestBody;
};

// How long an exchange may take in all: a floor, and the time its bytes take at a slow connection's rate, up to a
// ceiling; past the floor, only while its bytes keep the slowest pace over each stretch of `pace_seconds`. Tests make
// the floor, the rate and the stretch smaller, so that a stalled server stays short.
struct HttpDeadline {
  static inline double floor_seconds = NetLimits::kFloorSeconds;
  static inline double slow_bytes_per_second = NetLimits::kSlowBytesPerSecond;
  static inline double pace_seconds = NetLimits::kPaceSeconds;
  static inline double slowest_bytes_per_second = NetLimits::kSlowestBytesPerSecond;

  static double For(int64_t bytes, double floor = floor_seconds) {
    return Bounded(floor + static_cast<double>(std::max<int64_t>(bytes, 0)) / slow_bytes_per_second);
  }
  static double Bounded(double seconds) { return std::min(seconds, NetLimits::kLongestSeconds); }
};

struct ContentRange {
  int64_t first = 0;
  int64_t last = 0;
  int64_t total = 0;
};

struct HttpResponse {
  bool has_answer() const { return state == HttpState::Finished; }
  // An answer with a status from 200 to 299, or 304.
  bool is_success() const;
  // Names match in any case.
  std::optional<std::string> Header(std::string_view name) const;
  // Empty when the header is absent or does not state a sound range and the full length.
  std::optional<ContentRange> content_range() const;

  HttpState state = HttpState::Processing;
  std::string error;  // Why there is no answer.
  int status = 0;
  std::string status_message;
  HttpFields headers;
  std::string body;  // Already decompressed.
};

struct HttpCallbacks {
  // Comes exactly once, also after a failure or an abort, and never inside `Send` or `Abort`.
  std::function<void(const HttpResponse&)> on_done;
  // `total` is 0 while it is unknown.
  std::function<void(int64_t received, int64_t total)> on_progress;
  // When set, the body of a successful answer comes here piece by piece, none empty, instead of in the response.
  std::function<void(std::string_view fragment)> on_fragment;
};

// A request on its way. It runs on whether or not anybody keeps this.
class HttpTransfer {
 public:
  virtual ~HttpTransfer() = default;

  bool is_done() const { return response_.state != HttpState::Processing; }
  const HttpResponse& response() const { return response_; }

  // Harmless once it is done.
  virtual void Abort() = 0;

 protected:
  HttpResponse response_;
};

class Http {
 public:
  virtual ~Http() = default;

  virtual std::shared_ptr<HttpTransfer> Send(HttpRequest request, HttpCallbacks callbacks = {}) = 0;

  // For worker threads. A stop request ends it at once as `Aborted`.
  virtual HttpResponse SendAndWait(HttpRequest request, std::stop_token stop = {}) = 0;

  // Moves the transfers on and runs their callbacks. The frame calls this.
  virtual void Poll() = 0;
};

// "scheme://host:port" of an absolute http or https address, in lower case and with the scheme's own port named;
// empty for any other, or for one that names a user.
std::string OriginOf(std::string_view url);

// The text as it may go into the log: one that a server wrote may be of any length.
std::string ForLog(std::string_view text);

// Percent-encodes all but ASCII letters, digits and -_.!~*'()
std::string UrlEncode(std::string_view text);
// "key=value&key=value", each part encoded.
std::string UrlEncode(const HttpFields& fields);

}  // namespace engine
