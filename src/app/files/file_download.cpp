/*
 * Fetches a file to disk through a chain of HTTP requests, where the callback of one answer sends
 * the next request. Download readies the target and sends a HEAD, then OnProbe picks one GET for
 * the whole body or a run of ranged GETs, which DownloadCallback writes and continues. Both ways
 * share held_, the count of bytes on disk, which Write advances and from which the next range
 * starts. Failures meet in Error, whose failed_ flag stops late callbacks from writing or firing
 * OnDone. The checksum is left to whoever handles OnDone.
 */
#include "app/files/file_download.h"

#include "engine/services/http.h"
#include "engine/services/service.h"

namespace mochi {
namespace {

constexpr int kOk = 200;
constexpr int kRangeNotSatisfiable = 416;

using Clock = std::chrono::steady_clock;

// The network's own reason, after ours.
std::string WithReason(std::string text, const HttpResponse& response) {
  return response.error.empty() ? text : text + " " + response.error;
}

// A total of 0 or less gives 0 and avoids the division; 3 of 4 bytes gives 0.75.
float Share(int64_t part, int64_t whole) {
  return whole > 0 ? Clamp01(static_cast<float>(part) / static_cast<float>(whole)) : 0;
}

}  // namespace

FileDownload::FileDownload(std::string url, std::filesystem::path save_to, int64_t size)
    : url_(std::move(url)), save_to_(std::move(save_to)), size_(size) {}

// Subscribe to the events before calling this: a bad address or a disk failure fires OnError
// before it returns.
void FileDownload::Download() {
  Log::Info(Format("Downloading '{0}' from pos {1}", url_, held_));
  if (!url_.starts_with("http://") && !url_.starts_with("https://")) return Error("Not a web address: " + url_);
  try {
    engine::MakeFolders(save_to_.parent_path());
    // What a part that cannot be looked at holds is not known, and a download from its start would go after it.
    const auto held = engine::StatusOf(save_to_);
    held_ = held && held->kind == engine::FileStatus::Kind::File ? static_cast<int64_t>(held->size) : 0;
  } catch (const std::system_error& failure) {
    // Set before Error, so that a handler of OnError can already read failed_on_device().
    failed_on_device_ = engine::IsDiskFull(failure);
    return Error(failure.what());
  }
  if (held_ > size_ && !Write("", engine::OutputFile::Mode::Truncate)) return;  // Not a beginning of this file.
  // The whole file, as the server may not serve ranges.
  deadline_ = Clock::now() +
              std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(HttpDeadline::For(size_)));
  if (auto probe = RequestFrom(held_, HttpMethod::Head)) {
    Service<Http>().Send(std::move(*probe), {.on_done = Then(&FileDownload::OnProbe)});
  }
}

std::optional<HttpRequest> FileDownload::RequestFor(HttpMethod method, int64_t max_body) {
  // One deadline covers the probe and the parts together, so later requests get less time: with 3
  // seconds left, neither timeout exceeds 3.
  const double left = std::chrono::duration<double>(deadline_ - Clock::now()).count();
  if (left <= 0) {
    Error(Format("Took longer than the {0} seconds allowed for {1} bytes", HttpDeadline::For(size_), size_));
    return std::nullopt;
  }
  return HttpRequest{.url = url_,
                     .method = method,
                     .headers = {{"Cache-Control", "no-cache"}},
                     .connect_timeout = std::min(engine::NetLimits::kConnectSeconds, left),
                     .timeout = left,
                     .max_body = max_body};
}

std::optional<HttpRequest> FileDownload::RequestFrom(int64_t first_byte, HttpMethod method) {
  // A part of a sound answer ends at the file's end.
  auto request = RequestFor(method, std::clamp<int64_t>(size_ - first_byte, 0, ChunkSize + 1));
  if (request) request->SetRange(first_byte, first_byte + ChunkSize);
  return request;
}

void FileDownload::Error(const std::string& text) {
  // The flag is raised before Abort and OnError run, so a further failure that they lead to
  // returns here and OnError fires once.
  if (std::exchange(failed_, true)) return;
  if (whole_) whole_->Abort();
  OnError.Fire(text);
}

void FileDownload::OnProbe(const HttpResponse& response) {
  if (!response.has_answer()) return Error(WithReason("Response null. Server unreachable? Try again later.", response));
  // A 200 means that the range was ignored, and a 416 that it was refused, as when held_ already
  // equals size_ and no byte is left to ask for. Either way the file is fetched from its start.
  if (response.status == kOk || response.status == kRangeNotSatisfiable || response.Header("accept-ranges") == "none") {
    return DownloadWhole();
  }
  if (!CheckSuccess(response) || !CheckRange(response)) return;
  total_length_ = response.content_range()->total;
  if (total_length_ != size_) {
    return Error(Format("The server gives the file as {0} bytes, and lists it as {1}", total_length_, size_));
  }
  // Set on the ranged way alone. DownloadWhole drops the earlier part, so there it stays 0, and
  // Install's caller does not fetch a mismatched file a second time.
  resumed_from_ = held_;
  RequestPart(/*report_progress=*/false);
}

void FileDownload::DownloadWhole() {
  auto request = RequestFor(HttpMethod::Get, size_);
  // The request comes first, so that a passed deadline leaves the earlier part on disk untouched.
  if (!request || !Write("", engine::OutputFile::Mode::Truncate)) return;
  const Ref<FileDownload> self = this;
  whole_ = Service<Http>().Send(
      std::move(*request),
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
      // `received` counts this part alone, so the bytes already held are added: 4 held and 3
      // received of 10 give 0.7.
      self->OnProgress.Fire(Share(self->held_ + received, self->total_length_));
    };
  }
  if (auto request = RequestFrom(held_, HttpMethod::Get))
    Service<Http>().Send(std::move(*request), std::move(callbacks));
}

void FileDownload::DownloadCallback(const HttpResponse& response) {
  if (failed_ || !CheckSuccess(response) || !CheckRange(response)) return;
  const ContentRange range = *response.content_range();
  // The part must start where the file ends and be as long as it claims, since Write appends
  // blindly: with held_ 4, the range 4-9 must bring 6 bytes.
  if (range.first != held_ || range.last - range.first + 1 != std::ssize(response.body)) {
    return Error(Format("Asked for the bytes from {0}, and got {1} bytes as the range {2}-{3}", held_,
                        response.body.size(), range.first, range.last));
  }
  if (!Write(response.body)) return;
  // The cast loses nothing: held_ stays within size_, which OnProbe found equal to a total that
  // CheckRange had fitted to int32_t.
  OnPartDone.Fire(static_cast<int32_t>(held_));
  held_ == range.total ? OnDone.Fire() : RequestPart(/*report_progress=*/true);
}

bool FileDownload::CheckSuccess(const HttpResponse& response) {
  if (response.is_success()) return true;
  const std::string status = response.has_answer() ? std::to_string(response.status) : "null";
  Error(WithReason("Response " + status + ". Server unreachable, or connection lost? Try again later.", response));
  return false;
}

bool FileDownload::CheckRange(const HttpResponse& response) {
  const auto range = response.content_range();
  // Callers dereference content_range() after this answers true.
  if (range && std::in_range<int32_t>(range->total)) return true;
  Error(response.Header("Content-Range") ? "No valid 'Content-Range' header returned from the server!"
                                         : "No 'Content-Range' header returned from the server!");
  return false;
}

bool FileDownload::Write(std::string_view bytes, engine::OutputFile::Mode mode) {
  if (failed_) return false;
  if (mode != engine::OutputFile::Mode::Append) held_ = 0;
  // A full disk keeps no half file, which would only take the room that the next try needs; nor is a file that
  // overran its size worth going on from.
  const auto fail = [&](const std::string& text) {
    RemovePartial(save_to_);
    Error(text);
    return false;
  };
  // Checked before the file is opened, so no byte past the listed size reaches the disk.
  if (held_ + std::ssize(bytes) > size_) return fail(Format("The server sends more than the {0} bytes listed", size_));
  try {
    engine::OutputFile(save_to_, mode).Write(bytes);
    // Counted after the write has succeeded, so that the next range starts at the true end of the
    // file.
    held_ += std::ssize(bytes);
    return true;
  } catch (const std::exception& failure) {
    failed_on_device_ = engine::IsDiskFull(failure);
    return fail(failure.what());
  }
}

void RemovePartial(const std::filesystem::path& partial) {
  try {
    engine::RemoveFile(partial);
  } catch (const std::exception& failure) {
    Log::Info(Format("A failed download is left for the next try to go on from: {0}", failure.what()));
  }
}

}  // namespace mochi
