/*
 * Replaces a file by writing its bytes to a temporary one beside it, syncing that, renaming it
 * over the old one and syncing the folder. A failure up to the rename removes the temporary file
 * and leaves the old one in place. Before each step the injector, if there is one, may make it
 * fail as the system would, through errno and `Fail`.
 */
#include "engine/services/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::mutex injector_mutex;
WriteFaultInjector::Decision injector;
int injected_error = EIO;

// As a default argument, errno is read at the call, before building the message can change it.
[[noreturn]] void Fail(std::string_view action, const fs::path& path, int code = errno) {
  throw std::system_error(code, std::generic_category(), "Can't " + std::string(action) + " " + path.string());
}

// The decision runs with the mutex held, so it must not itself write a file atomically or make or
// end an injector, which would lock the mutex again.
bool IsFaultInjected(WriteStep step, const fs::path& path) {
  std::scoped_lock lock(injector_mutex);
  if (!injector || !injector(step, path)) return false;
  errno = injected_error;
  return true;
}

class OpenFile {
 public:
  OpenFile(const fs::path& path, int flags) : path_(path), descriptor_(open(path.c_str(), flags | O_CLOEXEC, 0600)) {
    if (descriptor_ < 0) Fail("open", path_);
  }
  OpenFile(const OpenFile&) = delete;
  ~OpenFile() { close(descriptor_); }

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t written = write(descriptor_, bytes.data(), bytes.size());
      if (written < 0 && errno != EINTR) Fail("write", path_);
      if (written > 0) bytes.remove_prefix(written);
    }
  }

  std::string ReadAll() {
    std::string bytes;
    char block[16384];
    // Only 0, the end of the file, stops the loop; -1 enters it, to throw or, after EINTR, to read
    // again.
    while (ssize_t count = read(descriptor_, block, sizeof block)) {
      if (count < 0 && errno != EINTR) Fail("read", path_);
      if (count > 0) bytes.append(block, count);
    }
    return bytes;
  }

  // Some file systems cannot sync a folder, and say so with EINVAL.
  bool Sync() { return fsync(descriptor_) == 0 || errno == EINVAL; }

 private:
  fs::path path_;
  int descriptor_;
};

void WriteAndRename(const fs::path& temporary, const fs::path& path, std::string_view bytes) {
  if (IsFaultInjected(WriteStep::Create, path)) Fail("create", temporary);
  OpenFile file(temporary, O_WRONLY | O_CREAT | O_EXCL);
  file.Write(bytes.substr(0, bytes.size() / 2));
  if (IsFaultInjected(WriteStep::Write, path)) Fail("write", temporary);
  file.Write(bytes.substr(bytes.size() / 2));
  // Synced before the rename, or a power cut could leave the new name on a file whose bytes never
  // reached the disk.
  if (IsFaultInjected(WriteStep::Sync, path) || !file.Sync()) Fail("sync", temporary);
  if (IsFaultInjected(WriteStep::Rename, path) || rename(temporary.c_str(), path.c_str()) != 0) Fail("replace", path);
}

}  // namespace

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  fs::path temporary = path.string() + ".tmp";
  unlink(temporary.c_str());  // A kill may have left one.
  try {
    WriteAndRename(temporary, path, bytes);
  } catch (...) {
    unlink(temporary.c_str());
    throw;
  }
  // The path is made absolute because a bare file name has an empty parent. The rename is done by
  // now, so an error from here on leaves the new file in place.
  OpenFile folder(fs::absolute(path).parent_path(), O_RDONLY | O_DIRECTORY);
  if (IsFaultInjected(WriteStep::SyncFolder, path) || !folder.Sync()) Fail("sync the folder of", path);
}

std::string ReadWholeFile(const fs::path& path) { return OpenFile(path, O_RDONLY).ReadAll(); }

WriteFaultInjector::WriteFaultInjector(Decision should_fail, int error) {
  std::scoped_lock lock(injector_mutex);
  injector = std::move(should_fail);
  injected_error = error;
}

WriteFaultInjector::~WriteFaultInjector() {
  std::scoped_lock lock(injector_mutex);
  injector = nullptr;
}

}  // namespace engine
