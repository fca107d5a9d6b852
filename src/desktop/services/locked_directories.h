// The data and cache folders, claimed against a second running game for as long as this lives, and made again with what
// the game keeps in them when they are taken away while it runs.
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

  // Brings the folders back, with the claim and the files that the game keeps in them, when they have gone; called on
  // each frame. A failure is logged once for each run of them, and tried again on the next frame.
  void Keep();

 private:
  std::filesystem::path data_;
  std::filesystem::path cache_;
  std::optional<engine::KeptFolder> kept_;
  std::optional<engine::KeptFolder> kept_cache_;  // When the cache lies apart from the data.
  bool failing_ = false;
};

// The folder that an XDG variable names, or its default under the user's home.
std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& under_home);
std::filesystem::path HomeFolder();

}  // namespace desktop
