// The one way that the game and its tools write files, so that every write is owner-only and a test can make any
// step of any write fail as a full or broken disk would.
#pragma once

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FileStep { Open, Write, Sync, Rename, Remove, MakeFolder };

// A file open for writing. It is made owner-only (0600), and so is a file that was there before with other modes.
// Every failure throws std::system_error with the errno, and the message names the file. A write that fails leaves
// the file as it was before it.
class OutputFile {
 public:
  enum class Mode {
    New,       // fails when the file exists
    Truncate,  // replaces what the file held
    Append,
  };

  OutputFile(std::filesystem::path path, Mode mode);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  void Write(std::string_view bytes);
  // Some file systems cannot sync, and say so with EINVAL: that is no failure.
  void Sync();

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  int descriptor_ = -1;
};

// Replaces the file, owner-only, so that after any failure or kill it is wholly old or wholly new; a failed write
// leaves no temporary file. Its folder must exist. Throws std::system_error.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Replaces `to` with `from`, and syncs their folder. Throws std::system_error.
void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// A file that is not there is no failure. Throws std::system_error.
void RemoveFile(const std::filesystem::path& path);

// Makes the folder and those missing above it owner-only (0700); one that was there keeps its mode. Throws
// std::system_error, also when a file stands where a folder should.
void MakeFolders(const std::filesystem::path& folder);

// Makes a new owner-only folder of a name that none had, the pattern's trailing "XXXXXX" replaced, and returns it.
// Throws std::system_error.
std::filesystem::path MakeFreshFolder(const std::filesystem::path& pattern);

// Renames a damaged file to the first free "NAME.damaged-N" beside it, for whoever wants to see what went wrong, and
// returns that name. N stops at 5, whose copy a later one replaces. Throws std::system_error.
std::filesystem::path KeepAside(const std::filesystem::path& path);

// Throws std::system_error.
std::string ReadWholeFile(const std::filesystem::path& path);

// Whether an error of a write means that the disk cannot take it: full, over quota, read-only or failing. Such an
// error tells the player, and the write is tried again later.
bool IsDiskFull(int error);
bool IsDiskFull(const std::exception& error);

// While it lives, it is asked before each step of each write, on the writing thread, whether the step shall fail, and
// with which error. A step of `WriteFileAtomically` names the file that it replaces, not its temporary. A failed
// `Write` writes half of the bytes first, as a full disk would. `MakeFolders` asks once for each folder that it makes,
// under that folder's name, and not for those that are there.
class FileFaultInjector {
 public:
  using Decision = std::function<bool(FileStep, const std::filesystem::path&)>;

  explicit FileFaultInjector(Decision should_fail, int error = EIO);
  FileFaultInjector(const FileFaultInjector&) = delete;
  FileFaultInjector& operator=(const FileFaultInjector&) = delete;
  ~FileFaultInjector();
};

// The Nth step (counting from 1) of the chosen kinds, on files below `under`, fails with `error`: once, or with
// `from_then_on` every later one too. Empty `steps` or `under` choose all.
struct FileFault {
  int nth = 1;
  int error = EIO;
  bool from_then_on = false;
  std::vector<FileStep> steps;
  std::filesystem::path under;
};

// Injects one `FileFault`, and counts the steps that it chooses: a run with `nth` 0 counts them all and fails none,
// which tells a test how far to walk.
class FileFaults {
 public:
  explicit FileFaults(FileFault fault);

  int steps() const { return counted_->load(); }
  bool fired() const { return steps() >= fault_.nth && fault_.nth > 0; }
  // The file or folder of the step that failed first; empty before.
  std::filesystem::path failed_at() const;

 private:
  FileFault fault_;
  std::shared_ptr<std::atomic<int>> counted_ = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::filesystem::path> failed_at_ = std::make_shared<std::filesystem::path>();
  FileFaultInjector injector_;
};

}  // namespace engine
