// The record of the calls that the desktop's stand-ins for a phone's services were given.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/services/files.h"
#include "engine/services/measurement.h"

namespace desktop {

// This run's calls, one to a line, in a file of the cache folder. Keys are left out, and so is the player's id,
// which is the key of their login.
class LocalRecord {
 public:
  // Past this, the file's lines move to "<file>.1", in place of any older ones there, and the file starts anew: a
  // long run keeps its latest calls, and no more.
  static constexpr uintmax_t kSizeLimit = 512 * 1024;

  // The file starts empty. A disk that will not take a line costs the line alone, and is logged once.
  explicit LocalRecord(std::filesystem::path file, uintmax_t size_limit = kSizeLimit);

  // Writes "what key=value key=value".
  void Add(std::string_view what, const engine::EventValues& values = {});
  // The older file's lines first.
  std::vector<std::string> ReadLines() const;

 private:
  void StartAnew();

  std::filesystem::path file_;
  std::filesystem::path older_;
  uintmax_t size_limit_;
  std::mutex mutex_;
  std::optional<engine::OutputFile> out_;
  uintmax_t size_ = 0;  // Of the file, as written here.
  bool failing_ = false;
};

}  // namespace desktop
