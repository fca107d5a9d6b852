#include "app/files/ext_files.h"

#include <set>
#include <sstream>

#include "app/files/file_download.h"
#include "app/rpc/err_code.h"
#include "app/rpc/failed_exchanges.h"
#include "core/hash.h"
#include "core/platform.h"
#include "data/rpc/messages.h"
#include "engine/services/files.h"
#include "engine/services/http.h"

namespace mochi::ExtFiles {
namespace {

namespace fs = std::filesystem;
namespace Limits = engine::NetLimits;

fs::path Root() { return Platform::GetPersistentPath(DIR); }

fs::path LocalPath(std::string_view path) { return Root() / fs::path(path).relative_path(); }

// The path under the directory: a list may start it with separators.
std::string_view Relative(std::string_view listed) {
  listed.remove_prefix(std::min(listed.find_first_not_of('/'), listed.size()));
  return listed;
}

std::optional<std::string> ReadBuiltIn(std::string_view path, bool strict) {
  return Platform::ReadResourceBytes(DIR + TrimExtensions(path), strict);
}

ErrorStatus Failure(ErrCode code, std::string text) {
  return {.error = static_cast<int32_t>(code), .msg = std::move(text)};
}

// Only a disk that will not take the bytes is the device's fault; a name that the disk refuses is the list's.
ErrCode WriteFailure(const std::exception& failure) {
  return engine::IsDiskFull(failure) ? ErrCode::EXT_FILES_WRITE_FAILED : ErrCode::EXT_FILES_SYNC_FAILED;
}

// Gives the error, or none once the download has taken the local file's place. `*mismatched` tells whether the
// download was removed for a size or a checksum that is not the list's.
ErrorStatus Install(const NetResourceFile& file, const fs::path& partial, const fs::path& local_path,
                    bool* mismatched) {
  try {
    const auto status = engine::StatusOf(partial);
    const bool is_size_wrong = !status || status->kind != engine::FileStatus::Kind::File || status->size != file.size;
    const bool is_crc_wrong = !is_size_wrong && !Hash::CheckFileCRC32(partial, file.crc);
    if (is_size_wrong || is_crc_wrong) {
      *mismatched = true;
      engine::RemoveFile(partial);
      return Failure(ErrCode::EXT_FILES_SYNC_FAILED,
                     is_crc_wrong ? "CRC32 doesn't match(download)" : "Size doesn't match(download)");
    }
    // Synced before it takes the place of the old one, so that a crash leaves the one or the other whole.
    engine::OutputFile(partial, engine::OutputFile::Mode::Append).Sync();
    engine::RenameFile(partial, local_path);
    return {};
  } catch (const std::exception& failure) {
    RemovePartial(partial);
    return Failure(WriteFailure(failure), failure.what());
  }
}

// Why no file can have the path, or "".
std::string NameFlaw(std::string_view listed) {
  const std::string_view path = Relative(listed);
  if (path.empty()) return "it names no file";
  if (path.size() > Limits::kLongestPath) return Format("it is longer than {0} bytes", Limits::kLongestPath);
  if (path.find('\0') != path.npos) return "it holds a zero byte";
  if (std::ranges::count(path, '/') > static_cast<std::ptrdiff_t>(Limits::kDeepestPath)) {
    return Format("it lies deeper than {0} folders", Limits::kDeepestPath);
  }
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view name = path.substr(start, end - start);
    if (name.empty() || name == "." || name == "..") return Format("'{0}' names no file or folder", name);
    if (name.size() > Limits::kLongestName)
      return Format("a name in it is longer than {0} bytes", Limits::kLongestName);
    start = end + 1;
  }
  if (path.ends_with('~')) return "it ends as an unfinished download does";
  return "";
}

// What stands at the path. One that cannot be looked at is taken for nothing here: the list is not to blame, and the
// download that follows meets the disk's failure and gives its reason.
std::optional<engine::FileStatus::Kind> KindAt(const fs::path& path) {
  try {
    if (const auto status = engine::StatusOf(path)) return status->kind;
  } catch (const std::system_error&) {
  }
  return std::nullopt;
}

// Why the one file of the list cannot be fetched, or "".
std::string FileFlaw(const NetResourceFile& file, const std::set<std::string_view>& names, std::string_view origin) {
  const auto bad_path = [&](std::string_view why) {
    return Format("Bad path of a data file: '{0}': {1}", engine::ForLog(file.path), why);
  };
  if (std::string why = NameFlaw(file.path); !why.empty()) return bad_path(why);
  const std::string_view name = Relative(file.path);
  for (size_t at = name.find('/'); at != name.npos; at = name.find('/', at + 1)) {
    if (names.contains(name.substr(0, at))) return bad_path("another file of the list stands where its folder goes");
    const auto kind = KindAt(LocalPath(name.substr(0, at)));
    if (kind && kind != engine::FileStatus::Kind::Folder) return bad_path("a file stands where its folder goes");
  }
  if (KindAt(LocalPath(name)) == engine::FileStatus::Kind::Folder) return bad_path("a folder stands there");
  if (engine::OriginOf(file.url) != origin) {
    return Format("The data file '{0}' is not on the server's own {1}: {2}", engine::ForLog(file.path), origin,
                  engine::ForLog(file.url));
  }
  if (file.crc == 0 && file.size > 0) return Format("The data file '{0}' has no checksum", engine::ForLog(file.path));
  return "";
}

}  // namespace

std::string FlawOf(const std::vector<NetResourceFile>& files, std::string_view server) {
  if (files.size() > Limits::kMostListedFiles) {
    return Format("The list names {0} data files, more than the {1} taken", files.size(), Limits::kMostListedFiles);
  }
  int64_t bytes = 0;
  for (const NetResourceFile& file : files) bytes += file.size;
  if (bytes > Limits::kMostListedBytes) {
    return Format("The list's data files hold {0} bytes, more than the {1} taken", bytes, Limits::kMostListedBytes);
  }
  std::set<std::string_view> names;
  for (const NetResourceFile& file : files) {
    if (!names.insert(Relative(file.path)).second) {
      return Format("The list names the data file '{0}' twice", engine::ForLog(file.path));
    }
  }
  const std::string origin = engine::OriginOf(server);
  if (origin.empty()) return Format("The server's address {0} is not a web address", server);
  for (const NetResourceFile& file : files) {
    if (std::string flaw = FileFlaw(file, names, origin); !flaw.empty()) return flaw;
  }
  return "";
}

bool IsRemoteFile(std::string_view path) { return std::ranges::find(forced_locals, path) == forced_locals.end(); }

bool Exists(std::string_view path) {
  return IsRemoteFile(path) ? KindAt(LocalPath(path)) == engine::FileStatus::Kind::File
                            : ReadBuiltIn(path, false).has_value();
}

std::string TrimExtensions(std::string_view path) {
  constexpr std::string_view kExtension = ".bytes";
  std::string trimmed(path);
  for (size_t at = 0; (at = trimmed.find(kExtension, at)) != trimmed.npos;) trimmed.erase(at, kExtension.size());
  return trimmed;
}

std::unique_ptr<std::istream> GetStream(std::string_view path) {
  if (!IsRemoteFile(path)) return std::make_unique<std::istringstream>(*ReadBuiltIn(path, /*strict=*/true));
  try {
    return std::make_unique<InputFileStream>(LocalPath(path));
  } catch (const std::system_error& failure) {
    Error::Throw(failure.what());
  }
}

Bytes ReadAllBytes(std::string_view path) {
  const std::unique_ptr<std::istream> stream = GetStream(path);
  try {
    return {std::istreambuf_iterator<char>(*stream), {}};
  } catch (const std::system_error& failure) {
    Error::Throw(failure.what());
  }
}

bool IsValidFile(const fs::path& full_path, uint32_t size, uint32_t crc) {
  try {
    const auto status = engine::StatusOf(full_path);
    return status && status->kind == engine::FileStatus::Kind::File && status->size == size &&
           Hash::CRC32File(full_path) == crc;
  } catch (const std::exception&) {
    return false;
  }
}

namespace {

// An interrupted download leaves a partial file, from which the next one goes on. A failure is set on `outcome`, whose
// code says whether it was the device's.
// What a part holds cannot be told apart from what was added to it, so a file made from an earlier part that fails its
// check is fetched once more from its start: a part that a flood or a server that lied left would otherwise fail
// every start that goes on from it.
Routine Download(NetResourceFile file, fs::path local_path, ProgressCb on_progress,
                 std::shared_ptr<ErrorStatus> outcome) {
  const fs::path partial = local_path.string() + "~";
  for (int pass = 1;; ++pass) {
    const auto ending = std::make_shared<std::optional<std::string>>();
    const auto transfer = New<FileDownload>(file.url, partial, file.size);
    transfer->OnProgress.Subscribe(NoOwner(), [on_progress](float progress) { on_progress("", progress); });
    transfer->OnError.Subscribe(NoOwner(), [ending](const std::string& error) { *ending = error; });
    transfer->OnDone.Subscribe(NoOwner(), [ending] { *ending = ""; });
    transfer->Download();
    co_await WaitUntil([&] { return ending->has_value(); });

    const std::string& error = ending->value();
    bool mismatched = false;
    *outcome = !error.empty() ? Failure(transfer->failed_on_device() ? ErrCode::EXT_FILES_WRITE_FAILED
                                                                     : ErrCode::EXT_FILES_SYNC_FAILED,
                                        error)
                              : Install(file, partial, local_path, &mismatched);
    if (pass > 1 || !mismatched || transfer->resumed_from() == 0) break;
    Log::Info(Format("'{0}', gone on from the {1} bytes of an earlier download, fails its check; fetched anew: {2}",
                     engine::ForLog(file.path), transfer->resumed_from(), outcome->msg));
  }
  on_progress(outcome->msg, outcome->IsOk() ? 1 : 0);
}

// Why the list leaves out a file that the caller cannot do without, or "".
std::string Unlisted(const std::vector<NetResourceFile>& files, const std::vector<std::string>& needed) {
  for (const std::string& path : needed) {
    const auto lists = [&](const NetResourceFile& file) { return Relative(file.path) == Relative(path); };
    if (std::ranges::none_of(files, lists)) return Format("the server does not list {0}", path);
  }
  return "";
}

Routine SyncPass(std::vector<NetResourceFile> files, std::string server, std::shared_ptr<ErrorStatus> status,
                 SyncCb on_progress, std::vector<std::string> needed) {
  if (files.empty()) status->error = static_cast<int32_t>(ErrCode::EXT_FILES_SYNC_NO_FILES);
  std::string flaw = FlawOf(files, server);
  if (flaw.empty() && !files.empty()) flaw = Unlisted(files, needed);
  if (!flaw.empty()) {
    *status = Failure(ErrCode::EXT_FILES_SYNC_FAILED, std::move(flaw));
    co_return;
  }

  std::erase_if(files, [](const auto& file) { return IsValidFile(LocalPath(file.path), file.size, file.crc); });
  uint32_t total_size = 0;
  for (const NetResourceFile& file : files) total_size += file.size;

  uint32_t downloaded_size = 0;
  for (const NetResourceFile& file : files) {
    const auto report = [=, size = file.size](const std::string&, double progress) {
      on_progress(total_size, downloaded_size + ToInt<uint32_t>(size * progress));
    };
    const auto outcome = std::make_shared<ErrorStatus>();
    co_await Download(file, LocalPath(file.path), {NoOwner(), report}, outcome);
    if (!outcome->IsOk()) {
      *status = Failure(static_cast<ErrCode>(outcome->error), Format("{0}: {1}", file.path, outcome->msg));
      co_return;
    }
    downloaded_size += file.size;
  }
}

// Every pass ends here, and a failed one logs its one line: what failed and why, and how many passes in a row failed.
// The first that gets through after failures says so.
void Note(const ErrorStatus& status) {
  engine::Immortal<FailedExchanges>().NoteError(
      "The sync of the data files",
      status.IsOk() ? "" : Format("Can't sync remote files: {0}({1})", status.msg, status.error));
}

}  // namespace

Routine Sync(std::vector<NetResourceFile> files, std::string server, std::shared_ptr<ErrorStatus> status,
             SyncCb on_progress, std::vector<std::string> needed) {
  co_await SyncPass(std::move(files), std::move(server), status, std::move(on_progress), std::move(needed));
  Note(*status);
}

void RemoveUnlisted(const std::vector<NetResourceFile>& files) {
  std::set<fs::path> listed;
  for (const NetResourceFile& file : files) listed.insert(fs::path(Relative(file.path)).lexically_normal());
  std::vector<engine::FolderEntry> entries;
  try {
    entries = engine::ListFolder(Root(), engine::Depth::Whole);
  } catch (const std::exception& failure) {
    // What is not removed now is at the next sync.
    Log::Errorf("Cannot look through {0}: {1}", DIR, failure.what());
    return;
  }
  std::vector<fs::path> folders;
  for (const engine::FolderEntry& entry : entries) {
    if (entry.kind == engine::FileStatus::Kind::Folder) {
      folders.push_back(entry.path);
      continue;
    }
    if (listed.contains(entry.path.lexically_relative(Root()))) continue;
    try {
      engine::RemoveFile(entry.path);
      Log::Info(Format("Removed {0}, which the server no longer lists", entry.path.lexically_relative(Root())));
    } catch (const std::exception& failure) {
      Log::Errorf("Cannot remove a data file that the server no longer lists: {0}", failure.what());
    }
  }
  // The deepest first, and only those that are left empty.
  for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
    try {
      engine::RemoveEmptyFolder(*folder);
    } catch (const std::exception& failure) {
      Log::Errorf("Cannot remove an empty folder of the data files: {0}", failure.what());
    }
  }
}

}  // namespace mochi::ExtFiles
