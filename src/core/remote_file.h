// One HTTP download into a local file.
#pragma once

#include <filesystem>

#include "core/prelude.h"

namespace mochi {

class RemoteFile : public Object {
 public:
  RemoteFile(std::string remote_file, std::filesystem::path local_file)
      : remote_file_(std::move(remote_file)), local_file_(std::move(local_file)) {}

  // A failure is logged, and leaves the local file as it was.
  Routine Download(int32_t timeout_ms);
  bool succeeded() const { return succeeded_; }

 private:
  std::string remote_file_;
  std::filesystem::path local_file_;
  bool succeeded_ = false;
};

}  // namespace mochi
