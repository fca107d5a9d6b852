#include "engine/services/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <ranges>
#include <system_error>

#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kOwnerOnly = 0600;
constexpr mode_t kOwnerOnlyFolder = 0700;
// A disk that damages a file at every start would otherwise fill up with copies. The first ones are kept, as they
// are the likeliest to hold what was lost, and the last place takes the latest.
constexpr int kMostKeptAside = 5;

struct Injector {
  uint64_t id;
  FileFaultInjector::Decision should_fail;
  int error;
  FileFaultInjector::Reads reads;
};

// Immortal, as a thread may still write a file while the process's statics are destroyed.
struct Injectors {
  std::mutex mutex;
  std::vector<Injector> list;
  uint64_t made = 0;
};

Injectors& AllInjectors() { return Immortal<Injectors>(); }

[[noreturn]] void Fail(std::string_view action, const fs::path& path, int code = errno) {
  throw std::system_error(code, std::generic_category(), "Can't " + std::string(action) + " " + path.string());
}

enum class Fault { None, Failure, CutShort };

// Asks every injector, so that each counts the step, and sets errno to the error of the first that fails it.
Fault InjectedFault(FileStep step, const fs::path& path) {
  Injectors& all = AllInjectors();
  std::scoped_lock lock(all.mutex);
  const Injector* failing = nullptr;
  for (const Injector& injector : all.list) {
    if (IsRead(step) && injector.reads == FileFaultInjector::Reads::Untouched) continue;
    if (injector.should_fail(step, path) && !failing) failing = &injector;
  }
  if (!failing) return Fault::None;
  if (step == FileStep::Read && failing->reads == FileFaultInjector::Reads::CutShort) return Fault::CutShort;
  errno = failing->error;
  return Fault::Failure;
}

bool IsFaultInjected(FileStep step, const fs::path& path) { return InjectedFault(step, path) == Fault::Failure; }

// No file is opened through a symbolic link in its place, which could lead a write or a read anywhere.
int Open(const fs::path& path, int flags, std::string_view action) {
  const int descriptor = open(path.c_str(), flags | O_CLOEXEC, kOwnerOnly);
  if (descriptor >= 0) return descriptor;
  const int error = errno;
  if (error == ELOOP && (flags & O_NOFOLLOW)) {
    EngineLog::Error("A symbolic link stands in the place of the file " + path.string() + ", and is not followed");
    Fail(std::string(action) + " the symbolic link", path, error);
  }
  Fail(action, path, error);
}

// Read as well, so that a kept folder that was taken away can copy the file back from the descriptor.
int OpenFlags(OutputFile::Mode mode) {
  switch (mode) {
    case OutputFile::Mode::New: return O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
    case OutputFile::Mode::Truncate: return O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW;
    case OutputFile::Mode::Append: return O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW;
  }
  return O_RDWR | O_NOFOLLOW;
}

void WriteAll(int descriptor, std::string_view bytes, const fs::path& reported_as) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) Fail("write", reported_as);
    if (written > 0) bytes.remove_prefix(written);
  }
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
    descriptor_ = Open(temporary_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, "create");
    WriteAll(descriptor_, bytes.substr(0, bytes.size() / 2), temporary_);
    if (IsFaultInjected(FileStep::Write, path_)) Fail("write", temporary_);
    WriteAll(descriptor_, bytes.substr(bytes.size() / 2), temporary_);
    if (IsFaultInjected(FileStep::Sync, path_) || !Synced(descriptor_)) Fail("sync", temporary_);
  }

  void Rename() {
    if (IsFaultInjected(FileStep::Rename, path_) || rename(temporary_.c_str(), path_.c_str()) != 0) {
      Fail("replace", path_);
    }
    renamed_ = true;
  }

 private:
  fs::path path_;
  fs::path temporary_;
  int descriptor_ = -1;
  bool renamed_ = false;
};

}  // namespace

namespace {

void WriteWhole(const fs::path& path, std::string_view bytes) {
  {
    TemporaryFile temporary(path);
    temporary.Write(bytes);
    temporary.Rename();
  }
  SyncFolderOf(path, path);
}

// Copies the first `size` bytes of the file open as `from` into `to`, in blocks of 64 kB; each block written is a
// `Write` step of the file at `path`, which `to` is or stands in for.
void CopyBytes(int from, int to, size_t size, const fs::path& path, const fs::path& to_path) {
  std::string block(size_t{1} << 16, '\0');
  for (size_t done = 0; done < size;) {
    const ssize_t count = pread(from, block.data(), std::min(block.size(), size - done), static_cast<off_t>(done));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) Fail("read", path, count < 0 ? errno : EIO);
    if (IsFaultInjected(FileStep::Write, path)) Fail("write", to_path);
    WriteAll(to, std::string_view(block).substr(0, static_cast<size_t>(count)), to_path);
    done += static_cast<size_t>(count);
  }
}

bool IsBelow(const fs::path& path, const fs::path& folder) {
  const fs::path relative =
      fs::absolute(path).lexically_normal().lexically_relative(fs::absolute(folder).lexically_normal());
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

// An output file's descriptor, which the kept folder that brings its file back replaces with one at its path. The
// descriptor is under `mutex`; the path, and whether the stream is kept, under the kept folders' `writing`.
struct OutputFile::Stream {
  Stream() = default;
  Stream(const Stream&) = delete;
  ~Stream() {
    if (descriptor >= 0) close(descriptor);
  }

  std::mutex mutex;
  int descriptor = -1;
  fs::path path;
  bool append = false;
  std::atomic<bool> open = true;
  // The closed append whose file something outside the game took from the path before this one started it anew, as
  // a removal of the folder under way takes its files before its lock: when the folder comes back, its bytes come
  // first. Under `writing`.
  std::shared_ptr<Stream> before;
};

// What a `KeptFolder` holds: its claims, and the files that come back with it.
struct KeptFolder::Claim {
  fs::path folder;
  fs::path lock_path;
  int lock = -1;
  int name = -1;
  std::map<fs::path, std::string> files;  // Under the list's mutex.
  uint64_t changes = 0;                   // Of `files` by writes, so that a read that overlapped one keeps none.

  // Whether the lock that this holds is still the file "lock" of the folder: a folder or a file taken away, or another
  // put in its place, leaves it on a file that no other process finds.
  bool Holds() const {
    struct stat held, there;
    return fstat(lock, &held) == 0 && held.st_nlink > 0 && lstat(lock_path.c_str(), &there) == 0 &&
           held.st_dev == there.st_dev && held.st_ino == there.st_ino;
  }

  // A link that another put in the lock's place is refused without the line that `Open` would log, as the claim is
  // tried again on each frame until it holds, and its keeper tells once.
  void Lock() {
    if (IsFaultInjected(FileStep::Open, lock_path)) Fail("open", lock_path);
    struct stat there;
    if (lstat(lock_path.c_str(), &there) == 0 && S_ISLNK(there.st_mode))
      Fail("lock the symbolic link", lock_path, ELOOP);
    const int descriptor = Open(lock_path, O_RDWR | O_CREAT | O_NOFOLLOW, "open");
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      close(descriptor);
      Fail("lock", lock_path, error);
    }
    if (lock >= 0) close(lock);
    lock = descriptor;
  }

  // Gives the streams to let go: the closed ones whose files were too large to bring back.
  std::vector<OutputFile::Stream*> BringBack(std::map<fs::path, std::string> kept,
                                             const std::vector<std::shared_ptr<OutputFile::Stream>>& streams) {
    MakeFolders(folder);
    Lock();
    std::vector<OutputFile::Stream*> let_go;
    try {
      for (const auto& [path, bytes] : kept) {
        MakeFolders(path.parent_path());
        WriteWhole(path, bytes);
      }
      std::vector<std::pair<dev_t, ino_t>> restored;  // Two streams of one file bring it back once.
      for (const std::vector<OutputFile::Stream*>& sharing : OfOneFile(streams)) {
        // The streams of one file are held together while it comes back, so that no write through one of them falls
        // between the copy and the change to it.
        std::vector<std::unique_lock<std::mutex>> held;
        for (OutputFile::Stream* stream : sharing) held.emplace_back(stream->mutex);
        std::vector<std::string> lost;
        for (OutputFile::Stream* stream : sharing) {
          if (!Restore(*stream, restored, lost.emplace_back())) let_go.push_back(stream);
        }
        held.clear();
        // Told after the streams' locks, as a log hook may write into one of them.
        for (const std::string& line : lost) {
          if (!line.empty()) EngineLog::Error(line);
        }
      }
    } catch (...) {
      unlink(lock_path.c_str());
      throw;
    }
    EngineLog::Warning(
        fmt::format("The folder {} was taken away while the game ran, and is made again with the {} "
                    "files that the game keeps in it",
                    folder.string(), kept.size() + streams.size() - let_go.size()));
    return let_go;
  }

 private:
  // Puts the stream's file back at its path, from its descriptor, and has it go on there; says whether it is still
  // held. A file too large to copy starts again empty, or, when closed, is let go, and `lost` says so.
  // The streams in groups of those that hold one file, in the order of their first. Under `writing`, which alone
  // changes a stream's descriptor.
  static std::vector<std::vector<OutputFile::Stream*>> OfOneFile(
      const std::vector<std::shared_ptr<OutputFile::Stream>>& streams) {
    std::vector<std::pair<dev_t, ino_t>> files;
    std::vector<std::vector<OutputFile::Stream*>> sharing;
    for (const auto& stream : streams) {
      struct stat held{};
      fstat(stream->descriptor, &held);  // One that fails fails again as it is brought back.
      const auto file = std::pair(held.st_dev, held.st_ino);
      const auto at = static_cast<size_t>(std::ranges::find(files, file) - files.begin());
      if (at == files.size()) {
        files.push_back(file);
        sharing.emplace_back();
      }
      sharing[at].push_back(stream.get());
    }
    return sharing;
  }

  // Under the stream's lock.
  static bool Restore(OutputFile::Stream& stream, std::vector<std::pair<dev_t, ino_t>>& restored, std::string& lost) {
    struct stat held, there;
    if (fstat(stream.descriptor, &held) != 0) Fail("look at", stream.path);
    const bool in_place = lstat(stream.path.c_str(), &there) == 0;
    if (!stream.before && in_place && there.st_dev == held.st_dev && there.st_ino == held.st_ino) return true;
    const auto file = std::pair(held.st_dev, held.st_ino);
    const bool again = std::ranges::find(restored, file) != restored.end();
    const auto size = static_cast<size_t>(held.st_size);
    const bool too_large = size > kLargestStream;
    if (too_large && !again) {
      lost = fmt::format("The file {} of {} bytes, more than the {} that come back with its folder, {}",
                         stream.path.string(), size, kLargestStream, stream.open ? "starts again empty" : "is lost");
    }
    if (too_large && !stream.open) return false;
    MakeFolders(stream.path.parent_path());
    std::vector<Part> parts = too_large ? std::vector<Part>() : PartsBefore(stream, kLargestStream - size, lost);
    parts.push_back({stream.descriptor, too_large ? 0 : size});
    const int descriptor = again ? Open(stream.path, O_RDWR | O_NOFOLLOW, "open") : CopyInto(stream.path, parts);
    stream.before = nullptr;
    if (!again) restored.push_back(file);
    const off_t position = lseek(stream.descriptor, 0, SEEK_CUR);
    if (stream.append ? fcntl(descriptor, F_SETFL, O_APPEND) != 0
                      : lseek(descriptor, too_large ? 0 : position, SEEK_SET) < 0) {
      const int error = errno;
      close(descriptor);
      Fail("reopen", stream.path, error);
    }
    close(stream.descriptor);
    stream.descriptor = descriptor;
    return true;
  }

  // The first bytes of an open file.
  struct Part {
    int descriptor;
    size_t size;
  };

  // What the stream's file went on after, oldest first, while it fits in `room`; the rest is lost, and `lost` says so.
  static std::vector<Part> PartsBefore(const OutputFile::Stream& stream, size_t room, std::string& lost) {
    std::vector<Part> parts;
    for (const OutputFile::Stream* link = stream.before.get(); link; link = link->before.get()) {
      struct stat held;
      const size_t size = fstat(link->descriptor, &held) == 0 ? static_cast<size_t>(held.st_size) : 0;
      if (size > room) {
        lost = fmt::format(
            "The file {} comes back without what it held before it was started anew, past the {} "
            "bytes that come back with its folder",
            stream.path.string(), kLargestStream);
        break;
      }
      room -= size;
      parts.push_back({link->descriptor, size});
    }
    std::ranges::reverse(parts);
    return parts;
  }

  // The parts, one after another, written to the path by the steps of a whole write, and left open there.
  static int CopyInto(const fs::path& path, const std::vector<Part>& parts) {
    const fs::path temporary = path.string() + ".tmp";
    unlink(temporary.c_str());
    if (IsFaultInjected(FileStep::Open, path)) Fail("create", temporary);
    const int descriptor = Open(temporary, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, "create");
    try {
      for (const Part& part : parts) CopyBytes(part.descriptor, descriptor, part.size, path, temporary);
      if (IsFaultInjected(FileStep::Sync, path) || !Synced(descriptor)) Fail("sync", temporary);
      if (IsFaultInjected(FileStep::Rename, path) || rename(temporary.c_str(), path.c_str()) != 0) {
        Fail("replace", path);
      }
      SyncFolderOf(path, path);
    } catch (...) {
      close(descriptor);
      unlink(temporary.c_str());
      throw;
    }
    return descriptor;
  }
};

namespace {

// The folders that this process keeps, and the streams in them. A write, a rename or a removal in one holds `writing`
// from before it looks at the folder until it has noted what it did, so that what a folder brought back holds is never
// older than what was written; the lists and what each folder remembers are under `mutex`, which a read takes only
// for a moment.
struct KeptFolders {
  std::mutex writing;
  std::mutex mutex;
  std::vector<KeptFolder::Claim*> list;
  // In the order they were opened, so that the oldest closed one goes first.
  std::vector<std::shared_ptr<OutputFile::Stream>> streams;
};

// Immortal, as a thread may still write a file while the process's statics are destroyed.
KeptFolders& AllKept() { return Immortal<KeptFolders>(); }

// Under `mutex`.
KeptFolder::Claim* KeeperOf(const fs::path& path) {
  for (KeptFolder::Claim* claim : AllKept().list) {
    if (IsBelow(path, claim->folder)) return claim;
  }
  return nullptr;
}

fs::path KeptAs(const fs::path& path) { return fs::absolute(path).lexically_normal(); }

// Under `mutex`.
std::vector<std::shared_ptr<OutputFile::Stream>> StreamsBelow(const fs::path& folder) {
  std::vector<std::shared_ptr<OutputFile::Stream>> below;
  for (const auto& stream : AllKept().streams) {
    if (IsBelow(stream->path, folder)) below.push_back(stream);
  }
  return below;
}

// Under `mutex`.
void LetGo(const std::function<bool(const OutputFile::Stream&)>& chosen) {
  std::erase_if(AllKept().streams, [&](const auto& stream) { return chosen(*stream); });
}

// Under `writing`, when the claim does not hold.
void BringBack(KeptFolder::Claim& keeper) {
  std::map<fs::path, std::string> files;
  std::vector<std::shared_ptr<OutputFile::Stream>> streams;
  {
    std::scoped_lock lock(AllKept().mutex);
    files = keeper.files;
    streams = StreamsBelow(keeper.folder);
  }
  const std::vector<OutputFile::Stream*> let_go = keeper.BringBack(std::move(files), streams);
  std::scoped_lock lock(AllKept().mutex);
  LetGo([&](const OutputFile::Stream& stream) { return std::ranges::find(let_go, &stream) != let_go.end(); });
}

// Holds `writing` for a change of the files at these paths, when one lies in a kept folder, which it first brings
// back when it has gone.
class KeptChange {
 public:
  explicit KeptChange(std::initializer_list<const fs::path*> paths) {
    const auto kept = [&] {
      std::scoped_lock lock(AllKept().mutex);
      return std::ranges::any_of(paths, [](const fs::path* path) { return KeeperOf(*path) != nullptr; });
    };
    if (!kept()) return;
    writing_ = std::unique_lock(AllKept().writing);
    for (const fs::path* path : paths) {
      KeptFolder::Claim* keeper = nullptr;
      {
        std::scoped_lock lock(AllKept().mutex);
        keeper = KeeperOf(*path);
        if (!keeper || keeper->Holds()) continue;
      }
      BringBack(*keeper);  // The claim stays while `writing` is held, as its keeper's end takes it.
    }
  }

  // Notes what the change left at the path: its bytes, or none; a stream that held the file there no longer does.
  void Note(const fs::path& path, std::optional<std::string> bytes) const {
    if (!writing_) return;
    std::scoped_lock lock(AllKept().mutex);
    KeptFolder::Claim* keeper = KeeperOf(path);
    if (!keeper) return;
    ++keeper->changes;
    const fs::path kept = KeptAs(path);
    LetGo([&](const OutputFile::Stream& stream) { return stream.path == kept; });
    if (bytes) {
      keeper->files.insert_or_assign(kept, std::move(*bytes));
    } else {
      keeper->files.erase(kept);
    }
  }

  // Notes a stream opened at the path, which holds the file there from now on. An append that starts the file anew
  // where something outside the game took the file of a closed append goes on after it when the folder comes back;
  // what the game itself removes was let go, and starts again empty.
  void Note(const fs::path& path, const std::shared_ptr<OutputFile::Stream>& stream) const {
    if (!writing_) return;
    std::scoped_lock lock(AllKept().mutex);
    KeptFolder::Claim* keeper = KeeperOf(path);
    if (!keeper) return;
    ++keeper->changes;
    stream->path = KeptAs(path);
    keeper->files.erase(stream->path);
    if (stream->append) stream->before = TakenAppendAt(stream->path, stream->descriptor);
    LetGo([&](const OutputFile::Stream& other) { return !other.open && other.path == stream->path; });
    AllKept().streams.push_back(stream);
  }

  // Under `mutex`: the latest closed append held at the path, when its file is on no path and the one just opened
  // there as `descriptor` is empty; with those that it goes on after, up to as many as the closed streams held.
  static std::shared_ptr<OutputFile::Stream> TakenAppendAt(const fs::path& kept, int descriptor) {
    struct stat fresh;
    if (fstat(descriptor, &fresh) != 0 || fresh.st_size != 0) return nullptr;
    for (const auto& held : std::views::reverse(AllKept().streams)) {
      if (held->open || held->path != kept) continue;
      struct stat taken;
      if (!held->append || fstat(held->descriptor, &taken) != 0 || taken.st_nlink != 0) return nullptr;
      size_t chain = 1;
      for (OutputFile::Stream* link = held.get(); link->before; link = link->before.get()) {
        if (++chain == KeptFolder::kMostClosedStreams) link->before = nullptr;
      }
      return held;
    }
    return nullptr;
  }

  // Notes a rename: the streams that held the file at `from` hold it at `to`.
  void NoteMove(const fs::path& from, const fs::path& to) const {
    if (!writing_) return;
    std::optional<std::string> bytes = Kept(from);
    std::vector<std::shared_ptr<OutputFile::Stream>> moved;
    {
      std::scoped_lock lock(AllKept().mutex);
      for (const auto& stream : AllKept().streams) {
        if (stream->path == KeptAs(from)) moved.push_back(stream);
      }
    }
    Note(to, std::move(bytes));
    Note(from, std::nullopt);
    std::scoped_lock lock(AllKept().mutex);
    if (!KeeperOf(to)) return;
    for (const auto& stream : moved) {
      stream->path = KeptAs(to);
      stream->before = nullptr;  // What the file went on after belongs at the old path, if anywhere.
      AllKept().streams.push_back(stream);
    }
  }

 private:
  // What the kept folder remembers of the path.
  std::optional<std::string> Kept(const fs::path& path) const {
    std::scoped_lock lock(AllKept().mutex);
    KeptFolder::Claim* keeper = KeeperOf(path);
    if (!keeper) return std::nullopt;
    const auto found = keeper->files.find(KeptAs(path));
    return found == keeper->files.end() ? std::nullopt : std::optional(found->second);
  }

  std::unique_lock<std::mutex> writing_;
};

// A name in the system's abstract space of local sockets, which a removal of files cannot take away, and which the
// system drops with the process. Two paths to the folder lead to one name, as the folder's own path is taken.
int HoldName(const fs::path& folder) {
  const std::string path = fs::canonical(folder).string();
  uint64_t hash = 14695981039346656037u;  // FNV-1a, which each build reckons alike.
  for (const char byte : path) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211u;
  const std::string name = fmt::format("mochi folder {:016x}", hash);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());  // After the zero byte that makes it abstract.
  const int socket_descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_descriptor < 0) Fail("claim the folder", folder);
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  if (bind(socket_descriptor, reinterpret_cast<const sockaddr*>(&address), size) == 0) return socket_descriptor;
  const int error = errno;
  close(socket_descriptor);
  Fail("claim the folder", folder, error == EADDRINUSE ? EWOULDBLOCK : error);
}

}  // namespace

KeptFolder::KeptFolder(const fs::path& folder) : claim_(std::make_unique<Claim>()) {
  claim_->folder = KeptAs(folder);
  claim_->lock_path = claim_->folder / "lock";
  MakeFolders(claim_->folder);
  claim_->name = HoldName(claim_->folder);
  try {
    claim_->Lock();
  } catch (...) {
    close(claim_->name);
    throw;
  }
  std::scoped_lock lock(AllKept().mutex);
  AllKept().list.push_back(claim_.get());
}

KeptFolder::~KeptFolder() {
  {
    std::scoped_lock lock(AllKept().writing, AllKept().mutex);
    std::erase(AllKept().list, claim_.get());
    LetGo([&](const OutputFile::Stream& stream) { return IsBelow(stream.path, claim_->folder); });
  }
  close(claim_->lock);
  close(claim_->name);
}

bool KeptFolder::Keep() {
  std::unique_lock writing(AllKept().writing, std::try_to_lock);
  if (!writing || claim_->Holds()) return false;
  BringBack(*claim_);
  return true;
}

std::vector<fs::path> KeptFolder::kept_files() const {
  std::scoped_lock lock(AllKept().mutex);
  std::vector<fs::path> paths;
  for (const auto& [path, bytes] : claim_->files) paths.push_back(path);
  for (const auto& stream : StreamsBelow(claim_->folder)) paths.push_back(stream->path);
  std::ranges::sort(paths);
  paths.erase(std::ranges::unique(paths).begin(), paths.end());
  return paths;
}

OutputFile::OutputFile(fs::path path, Mode mode) : path_(std::move(path)), stream_(std::make_shared<Stream>()) {
  const KeptChange change({&path_});
  if (IsFaultInjected(FileStep::Open, path_)) Fail("open", path_);
  stream_->descriptor = Open(path_, OpenFlags(mode), "open");
  // The mode that open() gives only holds for a file that it creates.
  if (fchmod(stream_->descriptor, kOwnerOnly) != 0) Fail("make owner-only", path_);
  stream_->append = mode == Mode::Append;
  change.Note(path_, stream_);
}

// A stream of a kept folder stays held, closed, so that its file can still come back.
OutputFile::~OutputFile() {
  std::scoped_lock lock(AllKept().mutex);
  auto& streams = AllKept().streams;
  if (std::ranges::find(streams, stream_) == streams.end()) return;
  stream_->open = false;
  auto closed = std::ranges::count_if(streams, [](const auto& stream) { return !stream->open; });
  std::erase_if(streams, [&](const auto& stream) {
    return !stream->open && closed-- > static_cast<std::ptrdiff_t>(KeptFolder::kMostClosedStreams);
  });
}

void OutputFile::Write(std::string_view bytes) {
  std::scoped_lock lock(stream_->mutex);
  const int descriptor = stream_->descriptor;
  struct stat before;
  const bool sized = fstat(descriptor, &before) == 0;
  try {
    if (IsFaultInjected(FileStep::Write, path_)) {
      const int error = errno;
      bytes.remove_suffix(bytes.size() - bytes.size() / 2);
      (void)write(descriptor, bytes.data(), bytes.size());
      Fail("write", path_, error);
    }
    WriteAll(descriptor, bytes, path_);
  } catch (const std::system_error&) {
    // What the disk took of a failed write goes, so that a line or a record written after it reads whole.
    if (sized && ftruncate(descriptor, before.st_size) == 0) lseek(descriptor, before.st_size, SEEK_SET);
    throw;
  }
}

void OutputFile::Sync() {
  std::scoped_lock lock(stream_->mutex);
  if (IsFaultInjected(FileStep::Sync, path_) || !Synced(stream_->descriptor)) Fail("sync", path_);
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  const KeptChange change({&path});
  WriteWhole(path, bytes);
  change.Note(path, std::string(bytes));
}

void RenameFile(const fs::path& from, const fs::path& to) {
  const KeptChange change({&from, &to});
  if (IsFaultInjected(FileStep::Rename, to) || rename(from.c_str(), to.c_str()) != 0)
    Fail("rename " + from.string() + " to", to);
  change.NoteMove(from, to);
  SyncFolderOf(to, to);
}

void RemoveFile(const fs::path& path) {
  const KeptChange change({&path});
  if (IsFaultInjected(FileStep::Remove, path) || (unlink(path.c_str()) != 0 && errno != ENOENT)) Fail("remove", path);
  change.Note(path, std::nullopt);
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

InputFile::InputFile(fs::path path, Links links) : path_(std::move(path)) {
  const Fault fault = InjectedFault(FileStep::Read, path_);
  if (fault == Fault::Failure) Fail("read", path_);
  descriptor_ = Open(path_, O_RDONLY | (links == Links::Refused ? O_NOFOLLOW : 0), "read");
  if (fault == Fault::CutShort) end_ = Size() / 2;
}

InputFile::~InputFile() { close(descriptor_); }

size_t InputFile::Size() const {
  struct stat status;
  if (fstat(descriptor_, &status) != 0) Fail("read", path_);
  return static_cast<size_t>(status.st_size);
}

size_t InputFile::Read(std::span<char> bytes) {
  const size_t wanted = end_ ? std::min(bytes.size(), *end_ - position_) : bytes.size();
  while (true) {
    const ssize_t count = read(descriptor_, bytes.data(), wanted);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) Fail("read", path_);
    position_ += static_cast<size_t>(count);
    return static_cast<size_t>(count);
  }
}

std::string InputFile::ReadRest() {
  std::string bytes;
  char block[16384];
  while (const size_t count = Read(block)) bytes.append(block, count);
  return bytes;
}

std::string InputFile::ReadAt(size_t offset, size_t size) const {
  if (end_ && (offset > *end_ || size > *end_ - offset)) Fail("read", path_, EIO);
  std::string bytes(size, '\0');
  for (size_t done = 0; done < size;) {
    const ssize_t count = pread(descriptor_, bytes.data() + done, size - done, static_cast<off_t>(offset + done));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) Fail("read", path_, count < 0 ? errno : EIO);
    done += static_cast<size_t>(count);
  }
  return bytes;
}

std::shared_ptr<const std::string_view> InputFile::Map() const {
  const size_t size = end_.value_or(Size());
  if (size == 0) return std::make_shared<const std::string_view>();
  void* bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor_, 0);
  if (bytes == MAP_FAILED) Fail("read", path_);
  return {new std::string_view(static_cast<const char*>(bytes), size), [](const std::string_view* mapped) {
            munmap(const_cast<char*>(mapped->data()), mapped->size());
            delete mapped;
          }};
}

// A file of a kept folder that is read whole is one that the game holds, and comes back with the folder as read,
// unless a write changed what the folder remembers while it was read.
std::string ReadWholeFile(const fs::path& path, InputFile::Links links) {
  const auto changes = [&]() -> std::optional<uint64_t> {
    std::scoped_lock lock(AllKept().mutex);
    const KeptFolder::Claim* keeper = KeeperOf(path);
    return keeper ? std::optional(keeper->changes) : std::nullopt;
  };
  const std::optional<uint64_t> before = changes();
  std::string bytes = InputFile(path, links).ReadRest();
  if (!before) return bytes;
  std::scoped_lock lock(AllKept().mutex);
  KeptFolder::Claim* keeper = KeeperOf(path);
  if (!keeper || keeper->changes != *before) return bytes;
  const fs::path kept = KeptAs(path);
  // A stream's file comes back from its descriptor, as the stream left it.
  if (std::ranges::none_of(AllKept().streams, [&](const auto& stream) { return stream->path == kept; })) {
    keeper->files.insert_or_assign(kept, bytes);
  }
  return bytes;
}

InputFileBuffer::InputFileBuffer(fs::path path) : file_(std::move(path)) {}

// A failed read throws, which leaves a stream that reads through this bad.
InputFileBuffer::int_type InputFileBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  const size_t count = file_.Read(block_);
  if (count == 0) return traits_type::eof();
  setg(block_, block_, block_ + count);
  return traits_type::to_int_type(*gptr());
}

namespace {

FileStatus::Kind KindOf(const fs::file_status& status) {
  if (fs::is_symlink(status)) return FileStatus::Kind::Link;
  if (fs::is_regular_file(status)) return FileStatus::Kind::File;
  if (fs::is_directory(status)) return FileStatus::Kind::Folder;
  return FileStatus::Kind::Other;
}

void ListInto(const fs::path& folder, Depth depth, std::vector<FolderEntry>& entries) {
  if (IsFaultInjected(FileStep::List, folder)) Fail("list the folder", folder);
  std::vector<FolderEntry> here;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const fs::file_status status = entry->symlink_status(error);
    if (error) break;
    here.push_back({entry->path(), KindOf(status)});
  }
  if (error == std::errc::no_such_file_or_directory) return;
  if (error) Fail("list the folder", folder, error.value());
  std::ranges::sort(here, {}, &FolderEntry::path);
  for (FolderEntry& entry : here) {
    const bool descends = depth == Depth::Whole && entry.kind == FileStatus::Kind::Folder;
    entries.push_back(std::move(entry));
    if (descends) ListInto(entries.back().path, depth, entries);
  }
}

}  // namespace

bool IsRead(FileStep step) { return step == FileStep::Read || step == FileStep::List || step == FileStep::Stat; }

std::optional<FileStatus> StatusOf(const fs::path& path) {
  if (IsFaultInjected(FileStep::Stat, path)) Fail("look at", path);
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  if (error) Fail("look at", path, error.value());
  FileStatus result{KindOf(status), 0, {}};
  if (result.kind == FileStatus::Kind::File) {
    result.size = fs::file_size(path, error);
    if (!error) result.modified = fs::last_write_time(path, error);
    if (error) Fail("look at", path, error.value());
  }
  return result;
}

std::vector<FolderEntry> ListFolder(const fs::path& folder, Depth depth) {
  std::vector<FolderEntry> entries;
  ListInto(folder, depth, entries);
  return entries;
}

bool RemoveEmptyFolder(const fs::path& folder) {
  if (IsFaultInjected(FileStep::Remove, folder)) Fail("remove the folder", folder);
  if (rmdir(folder.c_str()) == 0 || errno == ENOENT) return true;
  if (errno == ENOTEMPTY || errno == EEXIST) return false;
  Fail("remove the folder", folder);
}

void RemoveFolder(const fs::path& folder) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(folder, error);
  if (!fs::exists(status)) return;
  if (!fs::is_directory(status)) return RemoveFile(folder);
  for (const FolderEntry& entry : ListFolder(folder)) RemoveFolder(entry.path);
  if (IsFaultInjected(FileStep::Remove, folder) || (rmdir(folder.c_str()) != 0 && errno != ENOENT)) {
    Fail("remove the folder", folder);
  }
}

bool IsDiskFull(int error) { return error == ENOSPC || error == EDQUOT || error == EIO || error == EROFS; }

bool IsDiskFull(const std::exception& error) {
  const auto* system = dynamic_cast<const std::system_error*>(&error);
  return system && system->code().category() == std::generic_category() && IsDiskFull(system->code().value());
}

FileFaultInjector::FileFaultInjector(Decision should_fail, int error, Reads reads) {
  Injectors& all = AllInjectors();
  std::scoped_lock lock(all.mutex);
  id_ = ++all.made;
  all.list.push_back({id_, std::move(should_fail), error, reads});
}

FileFaultInjector::~FileFaultInjector() {
  Injectors& all = AllInjectors();
  std::scoped_lock lock(all.mutex);
  std::erase_if(all.list, [this](const Injector& injector) { return injector.id == id_; });
}

namespace {

bool Chooses(const FileFault& fault, FileStep step, const fs::path& path) {
  if (fault.steps.empty() ? IsRead(step) : std::ranges::find(fault.steps, step) == fault.steps.end()) {
    return false;
  }
  if (!fault.under.empty() && !IsBelow(path, fault.under)) return false;
  return std::ranges::none_of(fault.spared, [&](const fs::path& spared) { return IsBelow(path, spared); });
}

FileFaultInjector::Reads ReadsOf(const FileFault& fault) {
  if (std::ranges::none_of(fault.steps, IsRead)) return FileFaultInjector::Reads::Untouched;
  return fault.cut_short ? FileFaultInjector::Reads::CutShort : FileFaultInjector::Reads::Failed;
}

}  // namespace

FileFaults::FileFaults(FileFault fault)
    : fault_(std::move(fault)),
      injector_(
          [fault = fault_, counted = counted_, failed_at = failed_at_](FileStep step, const fs::path& path) {
            if (!Chooses(fault, step, path)) return false;
            const int number = ++*counted;
            if (fault.nth <= 0 || (number != fault.nth && !(fault.from_then_on && number > fault.nth))) return false;
            if (failed_at->empty()) *failed_at = path;
            return true;
          },
          fault_.error, ReadsOf(fault_)) {}

fs::path FileFaults::failed_at() const {
  std::scoped_lock lock(AllInjectors().mutex);  // The injector writes it under this lock.
  return *failed_at_;
}

}  // namespace engine
