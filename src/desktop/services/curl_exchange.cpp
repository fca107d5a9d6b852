#include "desktop/services/curl_exchange.h"

#include <strings.h>

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/math/math.h"

namespace desktop {
namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kFrameBudget(2);

using ParsedUrl = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// The address, or, when `base` is given, the address that a reference in a page of `base` names.
ParsedUrl Parse(const std::string& url, const char* base = nullptr) {
  ParsedUrl parsed(curl_url(), curl_url_cleanup);
  if (base && curl_url_set(parsed.get(), CURLUPART_URL, base, 0) != CURLUE_OK) return ParsedUrl(nullptr, nullptr);
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return ParsedUrl(nullptr, nullptr);
  return parsed;
}

std::string PartOf(const ParsedUrl& url, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  if (!url || curl_url_get(url.get(), part, &text, flags) != CURLUE_OK) return "";
  std::string value = text;
  curl_free(text);
  return value;
}

// "scheme://host:port", lower case and with the scheme's port where the address has none; "" for no address.
std::string OriginOf(const ParsedUrl& url) {
  std::string host = PartOf(url, CURLUPART_HOST);
  if (host.empty()) return "";
  std::ranges::transform(host, host.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string port = PartOf(url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
  return ::fmt::format("{}://{}:{}", PartOf(url, CURLUPART_SCHEME), host, port);
}

bool IsLoopback(const std::string& url) {
  const std::string host = PartOf(Parse(url), CURLUPART_HOST);
  return host == "localhost" || host == "[::1]" ||
         (host.starts_with("127.") && host.find_first_not_of("0123456789.") == host.npos);
}

long Milliseconds(double seconds) { return seconds > 0 ? CeilToInt(seconds * 1000) : 0; }

std::string_view Trimmed(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
  return text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
}

std::string_view After(std::string_view text, char separator) {
  const size_t at = text.find(separator);
  return at == text.npos ? std::string_view() : Trimmed(text.substr(at + 1));
}

}  // namespace

CurlExchange::CurlExchange(HttpRequest request)
    : request_(std::move(request)),
      origin_(OriginOf(Parse(request_.url))),
      is_loopback_(IsLoopback(request_.url)),
      started_(Clock::now()) {
  [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
  easy_ = curl_easy_init();
  SetOptions();
  SetHeaders();
  if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) Finish(CURLE_FAILED_INIT);
}

CurlExchange::~CurlExchange() {
  curl_multi_remove_handle(multi_, easy_);
  curl_easy_cleanup(easy_);
  curl_multi_cleanup(multi_);
  curl_slist_free_all(headers_);
}

// Certificates and host names are checked by default.
void CurlExchange::SetOptions() {
  const auto set = [this](CURLoption option, auto value) { curl_easy_setopt(easy_, option, value); };
  set(CURLOPT_URL, request_.url.c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirection stays on the origin of the request, its scheme, host and port (OnHeader), as whatever the game
  // fetches comes from its own server alone.
  set(CURLOPT_REDIR_PROTOCOLS_STR, request_.url.starts_with("https:") ? "https" : "http");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, NetLimits::kMostRedirections);
  if (is_loopback_) set(CURLOPT_PROXY, "");

  // No exchange goes on for ever, whatever the server does: past its deadline it ends as timed out. libcurl holds it
  // to the longest that it may grow to, and Advance to the deadline of the bytes that the answer has announced.
  const double longest = DeadlineFor(body_limit());
  const double connect = request_.connect_timeout > 0 ? request_.connect_timeout : NetLimits::kConnectSeconds;
  set(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(std::min(connect, DeadlineFor(0))));
  set(CURLOPT_TIMEOUT_MS, Milliseconds(longest));
  set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  set(CURLOPT_LOW_SPEED_TIME, NetLimits::kStallSeconds);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_QUICK_EXIT, 1L);  // Or giving up would wait for a name lookup that hangs.

  set(CURLOPT_ERRORBUFFER, error_text_);
  set(CURLOPT_HEADERFUNCTION, OnHeader);
  set(CURLOPT_HEADERDATA, this);
  set(CURLOPT_WRITEFUNCTION, OnBody);
  set(CURLOPT_WRITEDATA, this);

  if (request_.method == HttpMethod::Head) set(CURLOPT_NOBODY, 1L);
  if (request_.method == HttpMethod::Post) {
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
    set(CURLOPT_POSTFIELDS, request_.body.data());
  }
}

void CurlExchange::SetHeaders() {
  bool has_type = false;
  for (const auto& [name, value] : request_.headers) {
    const std::string line = name + ": " + value;
    if (line.find_first_of("\r\n") != line.npos) {
      response_ = {.state = HttpState::Error, .error = "A request header holds a line break"};
    }
    has_type |= strcasecmp(name.c_str(), "Content-Type") == 0;
    if (strcasecmp(name.c_str(), "Accept-Encoding") == 0) {
      curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, value.c_str());  // Sends it, and decompresses the answer.
    } else {
      headers_ = curl_slist_append(headers_, line.c_str());
    }
  }
  // libcurl would call any body a form, and ask for leave before sending a long one.
  if (request_.method == HttpMethod::Post && !has_type) {
    headers_ = curl_slist_append(headers_, "Content-Type: application/octet-stream");
  }
  headers_ = curl_slist_append(headers_, "Expect:");
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
}

double CurlExchange::DeadlineFor(int64_t answer) const {
  if (request_.timeout > 0) return HttpDeadline::Bounded(request_.timeout);
  const int64_t bytes = std::ssize(request_.body) + std::min(answer, body_limit());
  return HttpDeadline::For(bytes, Floor());
}

double CurlExchange::Floor() const {
  return request_.deadline_floor > 0 ? request_.deadline_floor : HttpDeadline::floor_seconds;
}

double CurlExchange::SecondsPassed() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }

double CurlExchange::SecondsLeft() const { return DeadlineFor(std::max(expected(), received_)) - SecondsPassed(); }

int64_t CurlExchange::moved() const {
  curl_off_t sent = 0;
  curl_easy_getinfo(easy_, CURLINFO_SIZE_UPLOAD_T, &sent);
  return std::max<int64_t>(sent, 0) + received_;
}

// What an answer says of its length buys it time only while its bytes keep coming: a server that claims 16 MiB and
// sends two bytes a second would otherwise hold the exchange to the longest deadline.
double CurlExchange::KeepPace() {
  const double passed = SecondsPassed(), stretch = HttpDeadline::pace_seconds;
  if (passed < Floor()) return Floor() - passed + stretch;
  if (!stretch_) stretch_.emplace(passed, moved());
  const double lasted = passed - stretch_->first;
  if (lasted < stretch) return stretch - lasted;
  const double pace = static_cast<double>(moved() - stretch_->second) / lasted;
  if (pace < HttpDeadline::slowest_bytes_per_second) {
    too_slow_ = pace;
    Finish(CURLE_OPERATION_TIMEDOUT);
    return 0;
  }
  stretch_.emplace(passed, moved());
  return stretch;
}

void CurlExchange::Advance() {
  const auto deadline = Clock::now() + kFrameBudget;
  for (int ready = 1; !is_done() && ready > 0 && Clock::now() < deadline;) {
    int count = 0;
    if (curl_multi_perform(multi_, &count) != CURLM_OK) return Finish(CURLE_FAILED_INIT);
    if (const CURLMsg* message = curl_multi_info_read(multi_, &count)) return Finish(message->data.result);
    curl_multi_poll(multi_, nullptr, 0, 0, &ready);
  }
  if (!is_done() && SecondsLeft() <= 0) Finish(CURLE_OPERATION_TIMEDOUT);
  if (!is_done()) KeepPace();
}

void CurlExchange::RunToEnd(std::stop_token stop) {
  const std::stop_callback wake(stop, [this] { curl_multi_wakeup(multi_); });
  while (!stop.stop_requested()) {
    Advance();
    if (is_done()) return;
    const int wait = static_cast<int>(std::clamp<long>(Milliseconds(std::min(SecondsLeft(), KeepPace())), 1, 1000));
    if (!stop.stop_requested()) curl_multi_poll(multi_, nullptr, 0, wait, nullptr);
  }
  response_ = {.state = HttpState::Aborted, .error = "The request was aborted"};
}

int64_t CurlExchange::expected() const {
  curl_off_t length = 0;
  curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  return std::max<int64_t>(length, 0);
}

void CurlExchange::Finish(CURLcode code) {
  if (code == CURLE_OK) {
    response_.state = HttpState::Finished;
  } else if (is_too_long_) {
    response_.state = HttpState::Error;
    response_.error = ::fmt::format("The answer is longer than the {} bytes that were asked for", body_limit());
  } else if (too_slow_) {
    response_.state = HttpState::TimedOut;
    response_.error = ::fmt::format(
        "The answer timed out: its bytes came at {:.1f} a second over the last {:.1f} seconds, below the {:.0f} a "
        "second that an exchange must keep after its first {:.1f} seconds",
        *too_slow_, HttpDeadline::pace_seconds, HttpDeadline::slowest_bytes_per_second, Floor());
  } else if (!off_origin_.empty()) {
    response_.state = HttpState::Error;
    response_.error = ::fmt::format("The answer sends the request on to {}, another origin than {}; not followed",
                                    off_origin_, origin_);
  } else if (code == CURLE_OPERATION_TIMEDOUT && !*error_text_) {
    response_.state = HttpState::TimedOut;
    response_.error = ::fmt::format("Operation timed out after the {:.1f} seconds allowed",
                                    DeadlineFor(std::max(expected(), received_)));
  } else {
    response_.state = code == CURLE_OPERATION_TIMEDOUT ? HttpState::TimedOut : HttpState::Error;
    response_.error = *error_text_ ? error_text_ : curl_easy_strerror(code);
  }
}

size_t CurlExchange::OnHeader(char* data, size_t, size_t size, void* self) {
  CurlExchange& exchange = *static_cast<CurlExchange*>(self);
  HttpResponse& response = exchange.response_;
  const std::string_view line(data, size);
  if (line.starts_with("HTTP/")) {
    // Each answer of a chain of redirections starts afresh.
    const std::string status(After(line, ' '));
    // Kept for the log alone, so cut as a server's text in the log is.
    response = {.status = std::atoi(status.c_str()), .status_message = ForLog(After(status, ' '))};
  } else if (const size_t colon = line.find(':'); colon != line.npos) {
    response.headers.emplace_back(line.substr(0, colon), After(line, ':'));
    if (!exchange.StaysOnOrigin(response.headers.back())) return 0;  // Ends the exchange before it is followed.
  }
  return size;
}

// A redirection's address is taken as libcurl takes it: relative to the address of the answer that names it.
bool CurlExchange::StaysOnOrigin(const std::pair<std::string, std::string>& header) {
  if (response_.status / 100 != 3 || strcasecmp(header.first.c_str(), "Location") != 0) return true;
  const char* answered = nullptr;
  curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &answered);
  const std::string target = OriginOf(Parse(header.second, answered ? answered : request_.url.c_str()));
  if (target == origin_) return true;
  off_origin_ = target.empty() ? "an address that does not read" : ForLog(target);
  return false;
}

size_t CurlExchange::OnBody(char* data, size_t, size_t size, void* self) {
  CurlExchange& exchange = *static_cast<CurlExchange*>(self);
  // Nothing past the limit is kept, so a server that sends for ever fills neither memory nor disk.
  if (exchange.received_ + static_cast<int64_t>(size) > exchange.body_limit()) {
    exchange.is_too_long_ = true;
    return CURL_WRITEFUNC_ERROR;
  }
  exchange.response_.body.append(data, size);
  exchange.received_ += size;
  return size;
}

}  // namespace desktop
