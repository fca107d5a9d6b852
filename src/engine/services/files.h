// The one way that the game and its tools read and write files, so that every write is owner-only, no file is opened
// through a symbolic link that stands in its place, and a test can make any step of any read or write fail as a full
// or broken disk would.
#pragma once

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// `Read` is the opening of a file to read it, `List` the listing of a folder and `Stat` the asking of what a file is;
// the others are the steps of a write.
enum class FileStep { Open, Write, Sync, Rename, Remove, MakeFolder, Read, List, Stat };

// Whether the step reads, rather than writes.
bool IsRead(FileStep step);

// A file open for writing. It is made owner-only (0600), and so is a file that was there before with other modes.
// Every failure throws std::system_error with the errno, and the message names the file. A write that fails leaves
// the file as it was before it. A symbolic link in the file's place is refused with ELOOP, and logged. One in a
// `KeptFolder` is a stream of that folder's, whose file comes back with it.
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

  struct Stream;

 private:
  std::filesystem::path path_;
  std::shared_ptr<Stream> stream_;
};

// Replaces the file, owner-only, so that after any failure or kill it is wholly old or wholly new; a failed write
// leaves no temporary file. Its folder must exist, unless it is a `KeptFolder` that was taken away. Throws
// std::system_error.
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

// A file open for reading. Every failure throws std::system_error with the errno, and the message names the file. A
// symbolic link in the file's place is refused with ELOOP, and logged, unless the links are followed: content that is
// installed may be linked, but no file that the game writes.
class InputFile {
 public:
  enum class Links { Refused, Followed };

  explicit InputFile(std::filesystem::path path, Links links = Links::Refused);
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  // Up to `bytes.size()` bytes from where the last read ended; fewer only at the end of the file, where it gives 0.
  size_t Read(std::span<char> bytes);
  // The rest of the file.
  std::string ReadRest();
  // The `size` bytes at `offset`; throws, with EIO, when the file ends before them.
  std::string ReadAt(size_t offset, size_t size) const;
  // The whole file, mapped for as long as the result lives.
  std::shared_ptr<const std::string_view> Map() const;

  const std::filesystem::path& path() const { return path_; }

 private:
  size_t Size() const;

  std::filesystem::path path_;
  int descriptor_ = -1;
  // A file that a test cuts short ends here.
  std::optional<size_t> end_;
  size_t position_ = 0;
};

// Throws std::system_error.
std::string ReadWholeFile(const std::filesystem::path& path, InputFile::Links links = InputFile::Links::Refused);

// The file as a stream, which goes bad when a read fails. Throws std::system_error when the file cannot be opened.
class InputFileBuffer : public std::streambuf {
 public:
  explicit InputFileBuffer(std::filesystem::path path);

 protected:
  int_type underflow() override;

 private:
  InputFile file_;
  char block_[16384];
};

class InputFileStream : private InputFileBuffer, public std::istream {
 public:
  explicit InputFileStream(std::filesystem::path path) : InputFileBuffer(std::move(path)), std::istream(this) {}
};

// A folder that this process claims: no other process can claim it while this lives, and what this process keeps in
// it comes back when the folder is taken away. The claim is an owner-only file "lock" in it, locked (the system drops
// the lock with the process, so that a killed one leaves none behind), and a name of the folder that no removal of
// files can take away. Each file written or read whole in it (`WriteFileAtomically`, `ReadWholeFile`) is remembered as
// last written or read, until it is removed or renamed away; each file written as a stream (`OutputFile`) is held by
// its descriptor, open or, once closed, among the latest `kMostClosedStreams`, until it is removed, replaced or
// renamed away. When the folder or its lock file has gone, a write into it (other than one into a stream open
// there, which goes on into the file that it holds), or `Keep`, makes it again, takes the lock again and writes each
// of those files back, a stream's from its descriptor, and an open stream goes on at its path; all before anything
// else is written there. A failure on the way leaves the lock untaken, so that the next one tries again.
class KeptFolder {
 public:
  // A stream's file that is larger comes back empty, with a line that says so, as copying it would hold up the frame.
  static constexpr size_t kLargestStream = size_t{2} << 20;
  // The closed streams whose files are held, the latest; an older one is let go, and no longer comes back.
  static constexpr size_t kMostClosedStreams = 32;

  // Makes the folder when it is not there. Throws std::system_error, with EWOULDBLOCK when another process claims it.
  // Opening the lock is an `Open` step.
  explicit KeptFolder(const std::filesystem::path& folder);
  KeptFolder(const KeptFolder&) = delete;
  KeptFolder& operator=(const KeptFolder&) = delete;
  ~KeptFolder();

  // Brings the folder back when it has gone, and says whether it had. It waits for no write of another thread: one
  // under way is left to bring it back. Throws std::system_error, with EWOULDBLOCK when another process took the
  // lock meanwhile.
  bool Keep();
  // The files that would come back, with their paths.
  std::vector<std::filesystem::path> kept_files() const;

  struct Claim;

 private:
  std::unique_ptr<Claim> claim_;
};

// What stands at a path; a symbolic link is not followed. The size and time are those of a file, and 0 for the rest.
struct FileStatus {
  enum class Kind { File, Folder, Link, Other };
  Kind kind;
  uintmax_t size;
  std::filesystem::file_time_type modified;
};

// Nothing when nothing is there. A `Stat` step. Throws std::system_error.
std::optional<FileStatus> StatusOf(const std::filesystem::path& path);

struct FolderEntry {
  std::filesystem::path path;
  FileStatus::Kind kind;
};

// The entries of the folder, sorted by name, so that a run that acts on them repeats; with `Depth::Whole` each folder
// is followed by the entries below it, and no symbolic link is followed. A folder that is not there has none. The
// listing of each folder is a `List` step of it. Throws std::system_error.
enum class Depth { Shallow, Whole };
std::vector<FolderEntry> ListFolder(const std::filesystem::path& folder, Depth depth = Depth::Shallow);

// Removes the folder when it is empty, and says whether it was; one that is not there was. A `Remove` step. Throws
// std::system_error.
bool RemoveEmptyFolder(const std::filesystem::path& folder);

// Removes the folder and all below it, each file a `Remove` step; one that is not there is no failure. Throws
// std::system_error.
void RemoveFolder(const std::filesystem::path& folder);

// Whether an error of a write means that the disk cannot take it: full, over quota, read-only or failing. Such an
// error tells the player, and the write is tried again later.
bool IsDiskFull(int error);
bool IsDiskFull(const std::exception& error);

// While it lives, it is asked before each step of each write, on the thread that takes it, whether the step shall
// fail, and with which error. A step of `WriteFileAtomically` names the file that it replaces, not its temporary. A
// failed `Write` writes half of the bytes first, as a full disk would. `MakeFolders` asks once for each folder that it
// makes, under that folder's name, and not for those that are there.
//
// Reads are asked of it only when it is made for them: once for each file that is read, when it opens, for each folder
// that is listed and for each file whose status is asked. A chosen read fails with the error, or, when reads are cut
// short, the opening of a file gives the first half of it and no error, as a file cut short on the disk would.
//
// Injectors stack: each one that lives is asked, in the order they were made, and the first that fails a step gives
// its error.
class FileFaultInjector {
 public:
  using Decision = std::function<bool(FileStep, const std::filesystem::path&)>;
  enum class Reads { Untouched, Failed, CutShort };

  explicit FileFaultInjector(Decision should_fail, int error = EIO, Reads reads = Reads::Untouched);
  FileFaultInjector(const FileFaultInjector&) = delete;
  FileFaultInjector& operator=(const FileFaultInjector&) = delete;
  ~FileFaultInjector();

 private:
  uint64_t id_;
};

// The Nth step (counting from 1) of the chosen kinds, on files below `under` but not below any of `spared`, fails with
// `error`: once, or with `from_then_on` every later one too. Empty `under` chooses all files, and empty `steps` every
// step of a write: a read is chosen only by naming `FileStep::Read`, `List` or `Stat`. With `cut_short`, a chosen read
// gives the first half of the file instead of failing.
struct FileFault {
  int nth = 1;
  int error = EIO;
  bool from_then_on = false;
  std::vector<FileStep> steps;
  std::filesystem::path under;
  std::vector<std::filesystem::path> spared;
  bool cut_short = false;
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
