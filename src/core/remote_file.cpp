#include "core/remote_file.h"

#include "engine/services/files.h"
#include "engine/services/http.h"
#include "engine/services/service.h"

namespace mochi {

Routine RemoteFile::Download(int32_t timeout_ms) {
  succeeded_ = false;
  const auto transfer = Service<Http>().Send({.url = remote_file_, .timeout = timeout_ms / 1000.0});
  co_await WaitUntil([&] { return transfer->is_done(); });

  const HttpResponse& response = transfer->response();
  try {
    Error::Verify(response.has_answer(), response.error);
    Error::Verify(response.is_success(), "The server answered {0}", response.status);
    WriteFileAtomically(local_file_, response.body);
    succeeded_ = true;
  } catch (const std::exception& failure) {
    Log::Error(failure.what());
  }
}

}  // namespace mochi
