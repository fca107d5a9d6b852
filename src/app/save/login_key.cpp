/*
 * Keeps the login key in its file, with a copy in memory of what the file is known to hold.
 * Failures are caught and logged in each function, so a start or a login goes on without the file.
 */
#include "app/save/login_key.h"

#include "core/log.h"
#include "core/platform.h"
#include "engine/base/immortal.h"
#include "engine/services/files.h"

namespace mochi::LoginKey {
namespace {

namespace fs = std::filesystem;

fs::path File() { return Platform::GetPersistentPath(FILE_NAME); }

// What the file is known to hold, so that each login does not write it again.
std::string& kept() {
  struct Kept {
    std::string key;
  };
  return engine::Immortal<Kept>().key;
}

}  // namespace

std::string Read() {
  try {
    if (!engine::StatusOf(File())) return "";
    std::string key = engine::ReadWholeFile(File());
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    return kept() = std::move(key);
  } catch (const std::exception& failure) {
    Log::Error(Format("Can't read the login key: {0}", failure.what()));
    return "";
  }
}

void Keep(std::string_view key) {
  // The checks run from cheap to dear: an empty key never replaces a stored one, the copy in
  // memory needs no disk, and Read, which also refreshes that copy, comes last.
  if (key.empty() || key == kept() || key == Read()) return;
  try {
    engine::WriteFileAtomically(File(), std::string(key) + "\n");
    kept() = key;
  } catch (const std::exception& failure) {
    Log::Error(Format("Can't keep the login key beside the saved game: {0}", failure.what()));
  }
}

void Forget() {
  try {
    engine::RemoveFile(File());
    kept().clear();
  } catch (const std::exception& failure) {
    Log::Error(Format("Can't remove the login key: {0}", failure.what()));
  }
}

}  // namespace mochi::LoginKey
