// The data and cache folders, locked against a second running game for as long as this lives.
#pragma once

#include <optional>

#include "engine/base/exception.h"
#include "engine/services/directories.h"
#include "engine/services/files.h"

namespace desktop {

// Another running game holds the folders.
class FoldersInUse : public engine::Exception {
 public:
  using Exception::Exception;
};

class LockedDirectories : public engine::Directories {
 public:
  // Puts both under `root`, or in the user's XDG folders when it is empty. Throws FoldersInUse, or engine::Exception
  // when they cannot be made or locked.
  explicit LockedDirectories(const std::filesystem::path& root);
  LockedDirectories(const LockedDirectories&) = delete;
  ~LockedDirectories() override;

  const std::filesystem::path& data() const override { return data_; }
  const std::filesystem::path& cache() const override { return cache_; }

 private:
  std::filesystem::path data_;
  std::filesystem::path cache_;
  std::optional<engine::FileLock> lock_;
};

// The folder that an XDG variable names, or its default under the user's home.
std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& under_home);
std::filesystem::path HomeFolder();

}  // namespace desktop
