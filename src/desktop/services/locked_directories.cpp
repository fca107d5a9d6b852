/*
 * Works out where the data and the cache live, makes both folders, and then claims them so that a
 * second game on the same data fails at its start. Under a given root the cache lies inside the
 * data folder and one claim serves for both; in the XDG folders each has its own. Keep then runs
 * over those same claims for as long as the game does.
 */
#include "desktop/services/locked_directories.h"

#include <fmt/format.h>

#include <cstring>

#include "engine/base/engine_log.h"
#include "engine/base/exception.h"
#include "engine/services/files.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using engine::Exception;

// The error names the folder that could not be made, which may lie above this one.
void MakePrivateFolder(const fs::path& folder) {
  try {
    engine::MakeFolders(folder);
  } catch (const std::system_error& error) {
    throw Exception(error.what());
  }
}

}  // namespace

// An empty HOME counts as unset, since paths built on it would be relative to the working folder.
fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) throw Exception("HOME is not set; name a folder with --data-dir");
  return home;
}

// A relative value is ignored like a missing one. HOME is looked up only for the default, so it
// may be unset when the variable holds an absolute path.
fs::path XdgFolder(const char* variable, const fs::path& under_home) {
  const char* value = std::getenv(variable);
  return value && *value == '/' ? value : HomeFolder() / under_home;
}

// cache_ is built from data_, so data_ must stay declared first. A root of "save" becomes absolute
// at once, and a later change of the working folder does not move it.
LockedDirectories::LockedDirectories(const fs::path& root)
    : data_(root.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") / "mochi" : fs::absolute(root)),
      cache_(root.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") / "mochi" : data_ / "cache") {
  MakePrivateFolder(data_);
  MakePrivateFolder(cache_);

  const auto claim = [](std::optional<engine::KeptFolder>& kept, const fs::path& folder) {
    try {
      kept.emplace(folder);
    } catch (const std::system_error& failure) {
      const int error = failure.code().value();
      // The lock is held elsewhere. This gets a type of its own so that a caller can tell it from
      // a folder that cannot be locked at all.
      if (error == EWOULDBLOCK) throw FoldersInUse("Another running game is using " + folder.string());
      throw Exception(fmt::format("Can't lock the folder {}: {}", folder.string(), std::strerror(error)));
    }
  };
  claim(kept_, data_);
  if (root.empty()) claim(kept_cache_, cache_);
}

LockedDirectories::~LockedDirectories() = default;

void LockedDirectories::Keep() {
  // Follows the folder being dealt with, so that the message below names the right one.
  const fs::path* folder = &data_;
  try {
    const bool data_back = kept_->Keep();
    if (kept_cache_) {
      folder = &cache_;
      kept_cache_->Keep();
    } else if (data_back) {
      // A cache inside the data folder has no claim to bring it back, so it is made here.
      engine::MakeFolders(cache_);
    }
    if (std::exchange(failing_, false)) engine::EngineLog::Warning("The game's folders are kept again");
  } catch (const std::system_error& failure) {
    // Runs on each frame, so only the first failure of a run is logged.
    if (std::exchange(failing_, true)) return;
    const int error = failure.code().value();
    engine::EngineLog::Error(error == EWOULDBLOCK
                                 ? "Another game took the folder " + folder->string() +
                                       " while this one ran, and the two may write over each other"
                                 : fmt::format("Can't make the game's folder again: {}", failure.what()));
  }
}

}  // namespace desktop
