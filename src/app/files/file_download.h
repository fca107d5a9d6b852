// Fetches one file in ranges, going on from whatever the target already holds, or whole when the server has no ranges.
// It takes no byte past the listed size and no longer than the deadline of that size.
#pragma once

#include <chrono>
#include <filesystem>

#include "core/prelude.h"
#include "engine/services/files.h"
#include "engine/services/http.h"

namespace mochi {

// It keeps itself alive until it has ended, with one OnDone or one OnError.
class FileDownload : public Object {
 public:
  static constexpr int32_t ChunkSize = engine::NetLimits::kChunkSize;

  FileDownload(std::string url, std::filesystem::path save_to, int64_t size);

  void Download();
  void Error(const std::string& text);
  // Whether it failed because the disk would not take the file (full, over quota, read-only or failing), and not for
  // the server's, the network's or the name's sake.
  bool failed_on_device() const { return failed_on_device_; }
  // The bytes of an earlier download's part that it went on from: 0 when it began at the file's start.
  int64_t resumed_from() const { return resumed_from_; }

  Event<const std::string&> OnError;
  Event<int32_t> OnPartDone;  // With the bytes that the file now holds.
  Event<float> OnProgress;
  Event<> OnDone;

 private:
  auto Then(void (FileDownload::*step)(const HttpResponse&)) {
    return [self = Ref(this), step](const HttpResponse& response) { (*self.*step)(response); };
  }

  void OnProbe(const HttpResponse& response);
  void DownloadWhole();
  void OnWholeEnded(const HttpResponse& response);
  void RequestPart(bool report_progress);
  void DownloadCallback(const HttpResponse& response);

  // Each of these raises the error when it answers false.
  bool CheckSuccess(const HttpResponse& response);
  bool CheckRange(const HttpResponse& response);
  bool Write(std::string_view bytes, engine::OutputFile::Mode mode = engine::OutputFile::Mode::Append);

  // A request that may take what is left of the deadline and bring at most `max_body` bytes; none once it has passed.
  std::optional<HttpRequest> RequestFor(HttpMethod method, int64_t max_body);
  std::optional<HttpRequest> RequestFrom(int64_t first_byte, HttpMethod method);

  const std::string url_;
  const std::filesystem::path save_to_;
  const int64_t size_;
  std::chrono::steady_clock::time_point deadline_;
  int64_t held_ = 0;
  int64_t resumed_from_ = 0;
  int64_t total_length_ = 0;
  bool failed_ = false;
  bool failed_on_device_ = false;
  std::shared_ptr<HttpTransfer> whole_;
};

// Removes what a failed download left, which would only take the room that the next try needs. A file that cannot be
// removed is no failure of its own: its download goes on from it next time.
void RemovePartial(const std::filesystem::path& partial);

}  // namespace mochi
