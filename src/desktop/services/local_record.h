// The record of the calls that the desktop's stand-ins for a phone's services were given.
#pragma once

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
  // The file starts empty. A disk that will not take a line costs the line alone, and is logged once.
  explicit LocalRecord(std::filesystem::path file);

  // Writes "what key=value key=value".
  void Add(std::string_view what, const engine::EventValues& values = {});
  std::vector<std::string> ReadLines() const;

 private:
  std::filesystem::path file_;
  std::mutex mutex_;
  std::optional<engine::OutputFile> out_;
  bool failing_ = false;
};

}  // namespace desktop
