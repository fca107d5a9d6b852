#include "engine/services/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kOwnerOnly = 0600;
constexpr mode_t kOwnerOnlyFolder = 0700;
// A disk that damages a file at every start would otherwise fill up with copies. The first ones are kept, as they
// are the likeliest to hold what was lost, and the last place takes the latest.
constexpr int kMostKeptAside = 5;

std::mutex injector_mutex;
FileFaultInjector::Decision injector;
int injected_error = EIO;

[[noreturn]] void Fail(std::string_view action, const fs::path& path, int code = errno) {
  throw std::system_error(code, std::generic_category(), "Can't " + std::string(action) + " " + path.string());
}

// Sets errno to the injected error when the step shall fail.
bool IsFaultInjected(FileStep step, const fs::path& path) {
  std::scoped_lock lock(injector_mutex);
  if (!injector || !injector(step, path)) return false;
  errno = injected_error;
  return true;
}

int OpenFlags(OutputFile::Mode mode) {
  switch (mode) {
    case OutputFile::Mode::New: return O_WRONLY | O_CREAT | O_EXCL;
    case OutputFile::Mode::Truncate: return O_WRONLY | O_CREAT | O_TRUNC;
    case OutputFile::Mode::Append: return O_WRONLY | O_CREAT | O_APPEND;
  }
  return O_WRONLY;
}

// Some file systems cannot sync a folder or a file, and say so with EINVAL.
bool Synced(int descriptor) { return fsync(descriptor) == 0 || errno == EINVAL; }

void SyncFolderOf(const fs::path& path, const fs::path& reported_as) {
  const int folder = open(fs::absolute(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) Fail("open the folder of", reported_as);
  const bool synced = !IsFaultInjected(FileStep::Sync, reported_as) && Synced(folder);
  const int error = errno;
  close(folder);
  if (!synced) Fail("sync the folder of", reported_as, error);
}

// The steps of one atomic write, each asked of the injector under the name of the file that is replaced.
class TemporaryFile {
 public:
  TemporaryFile(const fs::path& path) : path_(path), temporary_(path.string() + ".tmp") {
    unlink(temporary_.c_str());  // A kill may have left one.
  }
  TemporaryFile(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (descriptor_ >= 0) close(descriptor_);
    if (!renamed_) unlink(temporary_.c_str());
  }

  void Write(std::string_view bytes) {
    if (IsFaultInjected(FileStep::Open, path_)) Fail("create", temporary_);
    descriptor_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
    if (descriptor_ < 0) Fail("create", temporary_);
    WriteAll(bytes.substr(0, bytes.size() / 2));
    if (IsFaultInjected(FileStep::Write, path_)) Fail("write", temporary_);
    WriteAll(bytes.substr(bytes.size() / 2));
    if (IsFaultInjected(FileStep::Sync, path_) || !Synced(descriptor_)) Fail("sync", temporary_);
  }

  void Rename() {
    if (IsFaultInjected(FileStep::Rename, path_) || rename(temporary_.c_str(), path_.c_str()) != 0) {
      Fail("replace", path_);
    }
    renamed_ = true;
  }

 private:
  void WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
      if (written < 0 && errno != EINTR) Fail("write", temporary_);
      if (written > 0) bytes.remove_prefix(written);
    }
  }

  fs::path path_;
  fs::path temporary_;
  int descriptor_ = -1;
  bool renamed_ = false;
};

}  // namespace

OutputFile::OutputFile(fs::path path, Mode mode) : path_(std::move(path)) {
  if (IsFaultInjected(FileStep::Open, path_)) Fail("open", path_);
  descriptor_ = open(path_.c_str(), OpenFlags(mode) | O_CLOEXEC, kOwnerOnly);
  if (descriptor_ < 0) Fail("open", path_);
  // The mode that open() gives only holds for a file that it creates.
  if (fchmod(descriptor_, kOwnerOnly) != 0) {
    const int error = errno;
    close(descriptor_);
    Fail("make owner-only", path_, error);
  }
}

OutputFile::~OutputFile() { close(descriptor_); }

void OutputFile::Write(std::string_view bytes) {
  struct stat before;
  const bool sized = fstat(descriptor_, &before) == 0;
  try {
    if (IsFaultInjected(FileStep::Write, path_)) {
      bytes.remove_suffix(bytes.size() - bytes.size() / 2);
      (void)write(descriptor_, bytes.data(), bytes.size());
      errno = injected_error;
      Fail("write", path_);
    }
    while (!bytes.empty()) {
      const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
      if (written < 0 && errno != EINTR) Fail("write", path_);
      if (written > 0) bytes.remove_prefix(written);
    }
  } catch (const std::system_error&) {
    // What the disk took of a failed write goes, so that a line or a record written after it reads whole.
    if (sized && ftruncate(descriptor_, before.st_size) == 0) lseek(descriptor_, before.st_size, SEEK_SET);
    throw;
  }
}

void OutputFile::Sync() {
  if (IsFaultInjected(FileStep::Sync, path_) || !Synced(descriptor_)) Fail("sync", path_);
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  {
    TemporaryFile temporary(path);
    temporary.Write(bytes);
    temporary.Rename();
  }
  SyncFolderOf(path, path);
}

void RenameFile(const fs::path& from, const fs::path& to) {
  if (IsFaultInjected(FileStep::Rename, to) || rename(from.c_str(), to.c_str()) != 0)
    Fail("rename " + from.string() + " to", to);
  SyncFolderOf(to, to);
}

void RemoveFile(const fs::path& path) {
  if (IsFaultInjected(FileStep::Remove, path) || (unlink(path.c_str()) != 0 && errno != ENOENT)) Fail("remove", path);
}

void MakeFolders(const fs::path& folder) {
  fs::path made;
  for (const fs::path& part : folder) {
    if (part.empty()) continue;  // After a trailing separator.
    made /= part;
    struct stat status;
    if (stat(made.c_str(), &status) == 0) {
      if (!S_ISDIR(status.st_mode)) Fail("create the folder", made, ENOTDIR);
      continue;
    }
    if (IsFaultInjected(FileStep::MakeFolder, made)) Fail("create the folder", made);
    if (mkdir(made.c_str(), kOwnerOnlyFolder) != 0) {
      std::error_code ignored;
      if (errno == EEXIST && fs::is_directory(made, ignored)) continue;  // Made by another at the same moment.
      Fail("create the folder", made);
    }
    // The mask of the process may have taken bits that the owner needs.
    if (chmod(made.c_str(), kOwnerOnlyFolder) != 0) Fail("make owner-only", made);
  }
}

fs::path MakeFreshFolder(const fs::path& pattern) {
  std::string name = pattern.string();
  if (IsFaultInjected(FileStep::MakeFolder, pattern) || !mkdtemp(name.data())) Fail("create a folder like", pattern);
  return name;
}

fs::path KeepAside(const fs::path& path) {
  for (int number = 1;; ++number) {
    fs::path aside = path.string() + ".damaged-" + std::to_string(number);
    if (number < kMostKeptAside && fs::exists(aside)) continue;
    RenameFile(path, aside);
    return aside;
  }
}

std::string ReadWholeFile(const fs::path& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) Fail("open", path);
  std::string bytes;
  char block[16384];
  while (const ssize_t count = read(descriptor, block, sizeof block)) {
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const int error = errno;
      close(descriptor);
      Fail("read", path, error);
    }
    bytes.append(block, count);
  }
  close(descriptor);
  return bytes;
}

bool IsDiskFull(int error) { return error == ENOSPC || error == EDQUOT || error == EIO || error == EROFS; }

bool IsDiskFull(const std::exception& error) {
  const auto* system = dynamic_cast<const std::system_error*>(&error);
  return system && system->code().category() == std::generic_category() && IsDiskFull(system->code().value());
}

FileFaultInjector::FileFaultInjector(Decision should_fail, int error) {
  std::scoped_lock lock(injector_mutex);
  injector = std::move(should_fail);
  injected_error = error;
}

FileFaultInjector::~FileFaultInjector() {
  std::scoped_lock lock(injector_mutex);
  injector = nullptr;
}

namespace {

bool IsBelow(const fs::path& path, const fs::path& folder) {
  if (folder.empty()) return true;
  const fs::path relative =
      fs::absolute(path).lexically_normal().lexically_relative(fs::absolute(folder).lexically_normal());
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

FileFaults::FileFaults(FileFault fault)
    : fault_(std::move(fault)),
      injector_(
          [fault = fault_, counted = counted_, failed_at = failed_at_](FileStep step, const fs::path& path) {
            if (!fault.steps.empty() && std::ranges::find(fault.steps, step) == fault.steps.end()) return false;
            if (!IsBelow(path, fault.under)) return false;
            const int number = ++*counted;
            if (fault.nth <= 0 || (number != fault.nth && !(fault.from_then_on && number > fault.nth))) return false;
            if (failed_at->empty()) *failed_at = path;
            return true;
          },
          fault_.error) {}

fs::path FileFaults::failed_at() const {
  std::scoped_lock lock(injector_mutex);  // The injector writes it under this lock.
  return *failed_at_;
}

}  // namespace engine
