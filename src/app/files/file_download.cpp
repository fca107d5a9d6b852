#include "app/files/file_download.h"


#include "engine/services/http.h"
#include "engine/services/service.h"

namespace mochi {
namespace {

constexpr double kConnectSeconds = 15;  // A transfer that stalls later is timed out by the HTTP service.
constexpr int kOk = 200;
constexpr int kRangeNotSatisfiable = 416;

HttpRequest RequestFor(const std::string& url, HttpMethod method) {
  return {.url = url, .method = method, .headers = {{"Cache-Control", "no-cache"}}, .connect_timeout = kConnectSeconds};
}

HttpRequest RequestFrom(int64_t first_byte, const std::string& url, HttpMethod method) {
  HttpRequest request = RequestFor(url, method);
  request.SetRange(first_byte, first_byte + FileDownload::ChunkSize);
  return request;
}

float Share(int64_t part, int64_t whole) {
  return whole > 0 ? Clamp01(static_cast<float>(part) / static_cast<float>(whole)) : 0;
}

}  // namespace

FileDownload::FileDownload(std::string url, std::filesystem::path save_to)
    : url_(std::move(url)), save_to_(std::move(save_to)) {
  std::error_code missing;
  const auto size = std::filesystem::file_size(save_to_, missing);
  if (!missing) held_ = static_cast<int64_t>(size);
}

void FileDownload::Download() {
  Log::Info(Format("Downloading '{0}' from pos {1}", url_, held_));
  if (!url_.starts_with("http://") && !url_.starts_with("https://")) return Error("Not a web address: " + url_);
  std::error_code error;
  std::filesystem::create_directories(save_to_.parent_path(), error);
  if (error) return Error(error.message());
  Service<Http>().Send(RequestFrom(held_, url_, HttpMethod::Head), {.on_done = Then(&FileDownload::OnProbe)});
}

void FileDownload::Error(const std::string& text) {
  if (std::exchange(failed_, true)) return;
  if (whole_) whole_->Abort();
  OnError.Fire(text);
}

void FileDownload::OnProbe(const HttpResponse& response) {
  if (!response.has_answer()) return Error("Response null. Server unreachable? Try again later.");
  if (response.status == kOk || response.status == kRangeNotSatisfiable || response.Header("accept-ranges") == "none") {
    return DownloadWhole();
  }
  if (!CheckSuccess(response) || !CheckRange(response)) return;
  total_length_ = response.content_range()->total;
  RequestPart(/*report_progress=*/false);
}

void FileDownload::DownloadWhole() {
  if (!Write("", engine::OutputFile::Mode::Truncate)) return;
  const Ref<FileDownload> self = this;
  whole_ = Service<Http>().Send(
      RequestFor(url_, HttpMethod::Get),
      {.on_done = Then(&FileDownload::OnWholeEnded),
       .on_progress = [self](int64_t received, int64_t total) { self->OnProgress.Fire(Share(received, total)); },
       .on_fragment = [self](std::string_view fragment) { self->Write(fragment); }});
}

void FileDownload::OnWholeEnded(const HttpResponse& response) {
  if (!failed_ && CheckSuccess(response)) OnDone.Fire();
}

void FileDownload::RequestPart(bool report_progress) {
  HttpCallbacks callbacks{.on_done = Then(&FileDownload::DownloadCallback)};
  if (report_progress) {
    callbacks.on_progress = [self = Ref(this)](int64_t received, int64_t) {
      self->OnProgress.Fire(Share(self->held_ + received, self->total_length_));
    };
  }
  Service<Http>().Send(RequestFrom(held_, url_, HttpMethod::Get), std::move(callbacks));
}

void FileDownload::DownloadCallback(const HttpResponse& response) {
  if (failed_ || !CheckSuccess(response) || !CheckRange(response)) return;
  const ContentRange range = *response.content_range();
  if (range.first != held_ || range.last - range.first + 1 != std::ssize(response.body)) {
    return Error(Format("Asked for the bytes from {0}, and got {1} bytes as the range {2}-{3}", held_,
                        response.body.size(), range.first, range.last));
  }
  if (!Write(response.body)) return;
  held_ = range.last + 1;
  OnPartDone.Fire(static_cast<int32_t>(held_));
  held_ == range.total ? OnDone.Fire() : RequestPart(/*report_progress=*/true);
}

bool FileDownload::CheckSuccess(const HttpResponse& response) {
  if (response.is_success()) return true;
  const std::string status = response.has_answer() ? std::to_string(response.status) : "null";
  Error("Response " + status + ". Server unreachable, or connection lost? Try again later.");
  return false;
}

bool FileDownload::CheckRange(const HttpResponse& response) {
  const auto range = response.content_range();
  if (range && std::in_range<int32_t>(range->total)) return true;
  Error(response.Header("Content-Range") ? "No valid 'Content-Range' header returned from the server!"
                                         : "No 'Content-Range' header returned from the server!");
  return false;
}

bool FileDownload::Write(std::string_view bytes, engine::OutputFile::Mode mode) {
  try {
    engine::OutputFile(save_to_, mode).Write(bytes);
    return true;
  } catch (const std::exception& failure) {
    // A full disk keeps no half file, which would only take the room that the next try needs.
    std::error_code ignored;
    std::filesystem::remove(save_to_, ignored);
    Error(failure.what());
    return false;
  }
}

}  // namespace mochi
