/*
 * Builds requests and interprets answers purely as text, without touching the network. Form fields
 * become an encoded body, header names are matched regardless of case both when a range is set and
 * when an answer is searched, and addresses are reduced to an origin that can be compared.
 * Unusable input gives an empty result, not an exception.
 */
#include "engine/services/http.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

bool EqualInAnyCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Takes `prefix` and a number off the front of `text`.
bool Consume(std::string_view& text, std::string_view prefix, int64_t& number) {
  if (!text.starts_with(prefix)) return false;
  auto [end, error] = std::from_chars(text.data() + prefix.size(), text.data() + text.size(), number);
  // After a failed number the prefix is gone from the view all the same, so a caller has to stop
  // at the first false.
  text.remove_prefix(end - text.data());
  return error == std::errc();
}

}  // namespace

std::string_view ToString(HttpState state) {
  // Indexed by the enum's value, so the names must keep the order of HttpState.
  constexpr std::string_view kNames[] = {"Processing", "Finished", "Error", "Aborted", "TimedOut"};
  return kNames[static_cast<int>(state)];
}

HttpRequest HttpRequest::Form(std::string url, const HttpFields& fields) {
  return {.url = std::move(url),
          .method = HttpMethod::Post,
          .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
          .body = UrlEncode(fields)};
}

void HttpRequest::SetRange(int64_t first, int64_t last) {
  // Any earlier range goes first, so calling this twice still sends a single header.
  std::erase_if(headers, [](const auto& header) { return EqualInAnyCase(header.first, "Range"); });
  headers.emplace_back("Range", ::fmt::format("bytes={}-{}", first, last));
}

bool HttpResponse::is_success() const { return has_answer() && (status / 100 == 2 || status == 304); }

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (EqualInAnyCase(key, name)) return value;
  }
  return std::nullopt;
}

std::optional<ContentRange> HttpResponse::content_range() const {
  // A named local, because `rest` only views its characters.
  std::string header = Header("Content-Range").value_or("");
  std::string_view rest = header;
  ContentRange range;
  bool parsed = Consume(rest, "bytes ", range.first) && Consume(rest, "-", range.last) &&
                Consume(rest, "/", range.total) && rest.empty();
  if (!parsed || range.first < 0 || range.last < range.first || range.total <= range.last) return std::nullopt;
  return range;
}

std::string OriginOf(std::string_view url) {
  // The search for the end starts past "://", whose own slashes would otherwise cut the address
  // short.
  std::string lower(url.substr(0, url.find_first_of("/?#", url.find("://") + 3)));
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string_view rest = lower;
  const bool is_https = rest.starts_with("https://");
  if (!is_https && !rest.starts_with("http://")) return "";
  rest.remove_prefix(is_https ? 8 : 7);
  const size_t port_at = rest.rfind(':');
  // A colon inside brackets belongs to an IPv6 host: "[::1]" names no port, "[::1]:8080" does.
  const bool names_port = port_at != rest.npos && rest.find(']', port_at) == rest.npos;
  const std::string_view host = names_port ? rest.substr(0, port_at) : rest;
  const std::string_view port = names_port ? rest.substr(port_at + 1) : (is_https ? "443" : "80");
  if (host.empty() || host.find('@') != host.npos || port.empty() ||
      port.find_first_not_of("0123456789") != port.npos) {
    return "";
  }
  return ::fmt::format("{}://{}:{}", is_https ? "https" : "http", host, port);
}

std::string ForLog(std::string_view text) {
  if (text.size() <= NetLimits::kLongestLoggedText) return std::string(text);
  // The text is longer than this here, so `text[end]` exists: it is the first byte left out.
  size_t end = NetLimits::kLongestLoggedText;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // Not inside a character.
  return ::fmt::format("{}... ({} bytes in all)", text.substr(0, end), text.size());
}

std::string UrlEncode(std::string_view text) {
  constexpr std::string_view kMarks = "-_.!~*'()";
  std::string encoded;
  // Unsigned, so that a byte above 0x7F formats as two hex digits: "é" in UTF-8 becomes "%C3%A9".
  for (unsigned char c : text) {
    if (c < 0x80 && (std::isalnum(c) || kMarks.find(c) != kMarks.npos)) {
      encoded += c;
    } else {
      encoded += ::fmt::format("%{:02X}", c);
    }
  }
  return encoded;
}

std::string UrlEncode(const HttpFields& fields) {
  std::string encoded;
  for (const auto& [key, value] : fields) {
    // Even an empty first field has left a "=", so this holds from the second field on.
    if (!encoded.empty()) encoded += '&';
    encoded += UrlEncode(key) + '=' + UrlEncode(value);
  }
  return encoded;
}

}  // namespace engine
