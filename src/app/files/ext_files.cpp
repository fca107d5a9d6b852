#include "app/files/ext_files.h"

#include <sstream>

#include "app/files/file_download.h"
#include "app/rpc/err_code.h"
#include "core/hash.h"
#include "core/platform.h"
#include "data/rpc/messages.h"
#include "engine/services/files.h"

namespace mochi::ExtFiles {
namespace {

namespace fs = std::filesystem;

fs::path LocalPath(std::string_view path) { return Platform::GetPersistentPath(DIR) / fs::path(path).relative_path(); }

std::optional<std::string> ReadBuiltIn(std::string_view path, bool strict) {
  return Platform::ReadResourceBytes(DIR + TrimExtensions(path), strict);
}

ErrorStatus Failure(ErrCode code, std::string text) { return {.error = static_cast<int32_t>(code), .msg = std::move(text)}; }

// Gives the error, or none once the download has taken the local file's place.
ErrorStatus Install(const NetResourceFile& file, const fs::path& partial, const fs::path& local_path) {
  std::error_code error;
  const bool is_crc_wrong = file.crc != 0 && !Hash::CheckFileCRC32(partial, file.crc);
  try {
    if (is_crc_wrong || fs::file_size(partial, error) != file.size) {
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
    return Failure(ErrCode::EXT_FILES_WRITE_FAILED, failure.what());
  }
}

bool IsSafe(const std::string& listed_path) { return IsSafePath(listed_path); }

}  // namespace

bool IsSafePath(std::string_view listed_path) {
  const fs::path path = listed_path;
  return path.has_filename() && listed_path.find('\0') == std::string::npos &&
         std::ranges::none_of(path, [](const fs::path& segment) { return segment == ".."; });
}

bool IsRemoteFile(std::string_view path) { return std::ranges::find(forced_locals, path) == forced_locals.end(); }

bool Exists(std::string_view path) {
  std::error_code ignored;
  return IsRemoteFile(path) ? fs::is_regular_file(LocalPath(path), ignored) : ReadBuiltIn(path, false).has_value();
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
    return fs::exists(full_path) && fs::file_size(full_path) == size && (crc == 0 || Hash::CRC32File(full_path) == crc);
  } catch (const std::exception&) {
    return false;
  }
}

Routine Sync(std::vector<NetResourceFile> files, std::shared_ptr<ErrorStatus> status, SyncCb on_progress) {
  if (files.empty()) status->error = static_cast<int32_t>(ErrCode::EXT_FILES_SYNC_NO_FILES);
  if (const auto bad = std::ranges::find_if_not(files, IsSafe, &NetResourceFile::path); bad != files.end()) {
    *status = Failure(ErrCode::EXT_FILES_SYNC_FAILED, Format("Bad path of a data file: '{0}'", bad->path));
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

Routine Download(NetResourceFile file, fs::path local_path, ProgressCb on_progress,
                 std::shared_ptr<ErrorStatus> outcome) {
  const fs::path partial = local_path.string() + "~";
  const auto ending = std::make_shared<std::optional<std::string>>();
  const auto transfer = New<FileDownload>(file.url, partial, file.size);
  transfer->OnProgress.Subscribe(NoOwner(), [on_progress](float progress) { on_progress("", progress); });
  transfer->OnError.Subscribe(NoOwner(), [ending](const std::string& error) { *ending = error; });
  transfer->OnDone.Subscribe(NoOwner(), [ending] { *ending = ""; });
  transfer->Download();
  co_await WaitUntil([&] { return ending->has_value(); });

  const std::string& error = ending->value();
  *outcome = !error.empty() ? Failure(transfer->failed_on_device() ? ErrCode::EXT_FILES_WRITE_FAILED
                                                                   : ErrCode::EXT_FILES_SYNC_FAILED,
                                      error)
                            : Install(file, partial, local_path);
  on_progress(outcome->msg, outcome->IsOk() ? 1 : 0);
}

}  // namespace mochi::ExtFiles
