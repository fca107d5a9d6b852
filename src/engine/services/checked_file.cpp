/*
 * Stores a payload behind a line with its CRC-32, and on loading rebuilds that line from the
 * payload to compare the two. `Load` tries the file, then the previous copy; one that fails the
 * check or the reader is renamed aside, logged and passed over.
 */
#include "engine/services/checked_file.h"

#include <fmt/format.h>
#include <zlib.h>

#include "engine/base/engine_log.h"
#include "engine/base/exception.h"
#include "engine/services/files.h"

namespace engine {

namespace fs = std::filesystem;

// `previous_` is built from `file_`, as `file` has been moved from by then; `file_` must therefore
// stay declared first.
CheckedFile::CheckedFile(fs::path file, std::string line, std::string what, Unlined unlined)
    : file_(std::move(file)),
      previous_(file_.string() + ".previous"),
      line_(std::move(line)),
      what_(std::move(what)),
      unlined_(unlined) {}

bool CheckedFile::Exists() const { return StatusOf(file_) || StatusOf(previous_); }

namespace {

std::string LineFor(std::string_view start, std::string_view payload) {
  return fmt::format("{}{:08x}\n", start, crc32_z(0, reinterpret_cast<const Bytef*>(payload.data()), payload.size()));
}

}  // namespace

std::string CheckedFile::Encode(std::string_view payload) const { return LineFor(line_, payload).append(payload); }

std::string_view CheckedFile::PayloadOf(std::string_view bytes) const {
  if (!bytes.starts_with(line_) && unlined_ == Unlined::OlderForm) return bytes;
  // With "mochi preferences 1 " the line takes 20 characters, 8 hex digits and the newline, so the
  // payload starts at 29. Without a newline, npos + 1 wraps to 0.
  const size_t line_size = bytes.find('\n') + 1;  // 0 when there is none.
  const std::string_view payload = bytes.substr(line_size);
  if (line_size == 0 || bytes.substr(0, line_size) != LineFor(line_, payload)) {
    throw Exception("the checksum does not match");
  }
  return payload;
}

bool CheckedFile::LoadCopy(const fs::path& copy, const std::function<void(std::string_view payload)>& read) const {
  if (!StatusOf(copy)) return false;
  // Read outside the `try`, so that a disk error reaches the caller and does not count as damage.
  // The reader's view points into `bytes` and ends with this call.
  const std::string bytes = ReadWholeFile(copy);
  try {
    read(PayloadOf(bytes));
    return true;
  } catch (const std::exception& damage) {
    const std::string reason = damage.what();
    const fs::path aside = KeepAside(copy);
    EngineLog::Error(
        fmt::format("The {} file {} is damaged ({}); it is kept as {}", what_, copy.string(), reason, aside.string()));
    return false;
  }
}

CheckedFile::Copy CheckedFile::Load(const std::function<void(std::string_view payload)>& read) const {
  if (LoadCopy(file_, read)) return Copy::Latest;
  if (LoadCopy(previous_, read)) return Copy::Previous;
  return Copy::None;
}

void CheckedFile::Store(std::string_view payload, std::optional<std::string_view> previous) const {
  // A folder removed while the process runs is made again, so that what it holds is not lost with the folder.
  MakeFolders(file_.parent_path());
  // The previous copy goes first: if the process dies between the two writes, the file still holds
  // what it held before.
  if (previous) WriteFileAtomically(previous_, Encode(*previous));
  WriteFileAtomically(file_, Encode(payload));
}

}  // namespace engine
