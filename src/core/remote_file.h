// One file fetched over HTTP into a local file, by a routine that writes at most `bufferSize` bytes a frame. It goes
// through the one exchange, with its limits, and the file layer; nothing in the game fetches a file this way yet.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "core/prelude.h"

namespace engine {
class HttpTransfer;
}

namespace mochi {

class RemoteFile : public Object {
 public:
  RemoteFile(std::string remoteFile, std::filesystem::path localFile);

  // A timeout of 0 or less takes the exchange's own deadline. The local file is replaced once the whole body is
  // written; until then, and after any failure, it is as it was. A failure logs its one line and ends the routine.
  Routine Download(int32_t timeout);
  bool succeeded() const { return succeeded_; }

  const std::string mRemoteFile;
  const std::filesystem::path mLocalFile;
  static constexpr size_t bufferSize = 524288;
  // Shared by all downloads: each chunk is read into it and written out within one frame.
  static inline std::array<char, bufferSize> buff;
  // Once the answer has come, and until the routine ends.
  std::shared_ptr<const engine::HttpTransfer> mAsynchResponse;

 private:
  // Runs when the exchange has ended, with the transfer that it was, if any is left.
  void OnResponse(const std::shared_ptr<const engine::HttpTransfer>& result);

  int attempts_ = 0;
  bool answered_ = false;
  bool succeeded_ = false;
};

}  // namespace mochi
