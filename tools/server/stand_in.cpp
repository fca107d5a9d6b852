#include "server/stand_in.h"

#include <fmt/format.h>
#include <httplib.h>

#include <set>

#include "app/settings.h"
#include "engine/base/engine_log.h"
#include "engine/services/files.h"
#include "engine/services/net_limits.h"
#include "server/gateway.h"

namespace server {
namespace {

namespace fs = std::filesystem;
using httplib::Request;
using httplib::Response;

constexpr char kBinary[] = "application/octet-stream";

enum Status {
  kOk = 200,
  kPartialContent = 206,
  kBadRequest = 400,
  kNotFound = 404,
  kRangeNotSatisfiable = 416,
  kUnavailable = 503
};

// Cuts the range here, and hides it from the library, which would echo an end that lies past the file's.
void SendRange(const Request& request, Response& response, std::string_view file) {
  const httplib::Ranges ranges = std::exchange(const_cast<Request&>(request).ranges, {});
  const ssize_t size = std::ssize(file);
  response.status = kOk;
  if (ranges.size() == 1 && ranges.front().first >= 0) {
    const auto [first, wanted_last] = ranges.front();
    if (first >= size) {
      response.status = kRangeNotSatisfiable;
      return response.set_header("Content-Range", fmt::format("bytes */{}", size));
    }
    const ssize_t last = wanted_last < 0 ? size - 1 : std::min(wanted_last, size - 1);
    response.status = kPartialContent;
    response.set_header("Content-Range", fmt::format("bytes {}-{}/{}", first, last, size));
    file = file.substr(first, last - first + 1);
  }
  response.set_content(file.data(), file.size(), kBinary);
}

}  // namespace

class StandIn::Routes {
 public:
  Routes(const fs::path& data_dir, const fs::path& content)
      : data_dir_(data_dir), files_(content), gateway_(data_dir, files_) {}

  void AddTo(httplib::Server& http) {
    http.Post("/gateway", [this](const Request& request, Response& response) { AnswerCall(request, response); });
    http.Get(DataFiles::kUrlPath + std::string("(.+)"), std::bind_front(&Routes::SendFile, this));
    http.Post("/mochi/cerr.php", SinkInto("crashes.log"));
    http.Post("/s/", SinkInto("statistics.log"));
  }

 private:
  void AnswerCall(const Request& request, Response& response) {
    const Gateway::Caller caller{.version = request.get_header_value(mochi::Settings::RPC_VERSION_HEADER_NAME),
                                 .origin = Origin(request)};
    response.set_content(gateway_.Answer(request.body, caller), kBinary);
  }

  // Where the game reached the server, which lists its files there: the game takes them from nowhere else. Behind a
  // front that speaks https, the front names the scheme.
  static std::string Origin(const Request& request) {
    const bool is_https = request.get_header_value("X-Forwarded-Proto") == "https";
    return (is_https ? "https://" : "http://") + request.get_header_value("Host");
  }

  // A disk that fails to list or read the content fails this download alone, which the game tries again.
  void SendFile(const Request& request, Response& response) const {
    try {
      if (const auto file = files_.Read(request.matches[1])) return SendRange(request, response, *file);
      response.status = kNotFound;
    } catch (const std::exception& failure) {
      engine::EngineLog::Error(
          fmt::format("Can't serve the data file {}: {}", request.matches[1].str(), failure.what()));
      response.status = kUnavailable;
    }
  }

  // Reads the body itself, as the library refuses a form of more than a few kilobytes.
  httplib::Server::HandlerWithContentReader SinkInto(const char* log_name) {
    return [this, log_name](const Request& request, Response& response, const httplib::ContentReader& read) {
      std::string body;
      const auto collect = [&](const char* data, size_t size) {
        return body.append(data, size).size() <= engine::NetLimits::kLargestServerLog;
      };
      response.status = !request.is_multipart_form_data() && read(collect) ? kOk : kBadRequest;
      if (response.status == kOk) Append(data_dir_ / log_name, body);
    };
  }

  // Keeps one older log, so that the sinks never fill the disk. A run of lines that cannot be kept is told once, and
  // so is its end.
  void Append(const fs::path& log, std::string_view line) {
    const std::lock_guard lock(logs_mutex_);
    try {
      if (const auto status = engine::StatusOf(log); status && status->size > engine::NetLimits::kLargestServerLog)
        engine::RenameFile(log, log.string() + ".old");
      engine::OutputFile(log, engine::OutputFile::Mode::Append).Write(std::string(line) + '\n');
      if (failing_logs_.erase(log) > 0)
        engine::EngineLog::Warning(fmt::format("{} is kept again", log.filename().string()));
    } catch (const std::exception& failure) {
      if (!failing_logs_.insert(log).second) return;
      engine::EngineLog::Error(
          fmt::format("Can't keep the lines of {} from now on: {}", log.filename().string(), failure.what()));
    }
  }

  const fs::path data_dir_;
  const DataFiles files_;
  Gateway gateway_;
  std::mutex logs_mutex_;
  std::set<fs::path> failing_logs_;  // Under the mutex.
};

StandIn::StandIn(const fs::path& data_dir, const fs::path& content, int port)
    : routes_(std::make_unique<Routes>(data_dir, content)),
      listener_(port, [this](httplib::Server& http) { routes_->AddTo(http); }) {}

StandIn::~StandIn() = default;

}  // namespace server
