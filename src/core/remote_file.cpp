/*
 * Downloads a file in one routine: it sends the request, waits until the callback marks it
 * answered, and writes the body in chunks to a temporary file, which is then renamed over the
 * local one. Callback and routine meet through answered_ and mAsynchResponse. The attempt counter
 * keeps an answer to an earlier download from being taken for the current one.
 */
#include "core/remote_file.h"

#include <algorithm>
#include <cstring>

#include "engine/routine/waits.h"
#include "engine/services/files.h"
#include "engine/services/http.h"
#include "engine/services/service.h"

namespace mochi {

RemoteFile::RemoteFile(std::string remoteFile, std::filesystem::path localFile)
    : mRemoteFile(std::move(remoteFile)), mLocalFile(std::move(localFile)) {}

void RemoteFile::OnResponse(const std::shared_ptr<const HttpTransfer>& result) {
  // Set before the checks, so that a bad answer wakes the routine too. It then finds no
  // mAsynchResponse and ends.
  answered_ = true;
  try {
    Error::Verify(result != nullptr, "Asynch result is null!");
    const HttpResponse& response = result->response();
    Error::Verify(response.has_answer(), "Asynch response is null! {0} ({1})", ForLog(response.error),
                  ToString(response.state));
    // Whole-number division: 204 / 100 is 2 and passes, 304 / 100 is 3 and throws.
    Error::Verify(response.status / 100 == 2, "{0} answered {1} {2}", ForLog(mRemoteFile), response.status,
                  ForLog(response.status_message));
    mAsynchResponse = result;
  } catch (const std::exception& failure) {
    Log::Error(failure.what());
  }
}

Routine RemoteFile::Download(int32_t timeout) {
  succeeded_ = answered_ = false;
  mAsynchResponse = nullptr;
  const int attempt = ++attempts_;
  const std::filesystem::path part = mLocalFile.string() + "~";
  std::shared_ptr<HttpTransfer> request;
  // Runs on each way out of the routine, the early returns included. A download that did not
  // succeed leaves no temporary file behind.
  const ScopeExit end([&] {
    ++attempts_;  // What comes for this one from now on comes too late.
    if (request) request->Abort();
    mAsynchResponse = nullptr;
    if (!succeeded_) Guarded([&] { RemoveFile(part); });
  });

  // Only an http or https address is a web request: nothing else is handed to the exchange.
  if (OriginOf(mRemoteFile).empty()) {
    Log::Error(Format("Could not cast to web request: {0}", ForLog(mRemoteFile)));
    co_return;
  }
  // The callback needs the transfer that Send has yet to return, so it gets a box that is filled
  // afterwards. The pointer in it is weak, so that the callback does not keep its own transfer
  // alive.
  const auto sent = std::make_shared<std::weak_ptr<const HttpTransfer>>();
  HttpRequest get{.url = mRemoteFile, .method = HttpMethod::Get};
  // 1500 becomes 1.5; dividing by 1000.0 keeps the fraction.
  if (timeout > 0) get.timeout = HttpDeadline::Bounded(timeout / 1000.0);
  request = Service<Http>().Send(std::move(get), {.on_done = [self = Ref(this), sent, attempt](const HttpResponse&) {
                                   if (self->attempts_ == attempt) self->OnResponse(sent->lock());
                                 }});
  *sent = request;
  co_await WaitUntil([this] { return answered_; });
  if (!mAsynchResponse) co_return;

  const std::string_view body = mAsynchResponse->response().body;
  try {
    OutputFile file(part, OutputFile::Mode::Truncate);
    for (size_t at = 0;;) {
      // A body of 600000 bytes goes out as 524288, then 75712; the next read is 0 and ends the
      // loop. An empty body ends it at once.
      const size_t read = std::min(bufferSize, body.size() - at);
      std::memcpy(buff.data(), body.data() + at, read);
      if (read == 0) break;
      file.Write({buff.data(), read});
      at += read;
      co_await NextFrame();
    }
    file.Sync();
  } catch (const std::exception& failure) {
    Log::Error(Format("Can't write {0}: {1}", mLocalFile.string(), failure.what()));
    co_return;
  }
  try {
    // By now the file is synced and its object out of scope, so only a completely written body
    // takes the local file's name.
    RenameFile(part, mLocalFile);
    succeeded_ = true;
  } catch (const std::exception& failure) {
    Log::Error(Format("Can't write {0}: {1}", mLocalFile.string(), failure.what()));
  }
}

}  // namespace mochi
