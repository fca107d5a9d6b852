// A driven run's data folder, which also carries the stepped clock from one run to the next.
#pragma once

#include <filesystem>

namespace drive {

class DataFolder {
 public:
  // With an empty path, a fresh folder that is removed at the end.
  explicit DataFolder(std::filesystem::path path);
  DataFolder(const DataFolder&) = delete;
  ~DataFolder();

  const std::filesystem::path& path() const { return path_; }

  void StartClock() const;
  // Logs a failure, and goes on.
  void SaveClock() const;
  // The driver's own file in a data folder, which a disk that fails under the game still takes.
  static std::filesystem::path ClockFileIn(const std::filesystem::path& folder);
  static bool IsDriversFile(const std::filesystem::path& file);

 private:
  std::filesystem::path path_;
  bool is_temporary_;
};

}  // namespace drive
