#include "analytics/qevstats/events_writer.h"

#include <charconv>

#include "core/prelude.h"
#include "engine/base/engine_log.h"

namespace mochi::qevstats {

namespace fs = std::filesystem;

bool EventsWriter::write(std::string_view event_string) {
  try {
    if (!file_) openStream();
    const size_t length = event_string.size() + 1;
    if (size_ + length > file_size_limit_) rotateAndReopen();
    file_->Write(std::string(event_string) + ' ');
    size_ += length;
    return true;
  } catch (const std::exception&) {
    // The file layer takes back what the disk took of a failed write, so the file keeps the lines that it holds
    // whole; only one that ends in part of a line, which would spoil the line after it, goes with them, and so does
    // whatever else stands in its place.
    const bool whole = holdsWhole();
    file_.reset();
    if (!whole) clear();
    return false;
  }
}

bool EventsWriter::holdsWhole() const {
  try {
    const auto status = engine::StatusOf(path_);
    return !status || (status->kind == engine::FileStatus::Kind::File && (!file_ || status->size == size_));
  } catch (const std::exception&) {
    return false;
  }
}

void EventsWriter::rotate() {
  if (file_ && size_ > 0) rotateAndReopen();
}

void EventsWriter::openStream() {
  auto file = std::make_unique<engine::OutputFile>(path_, engine::OutputFile::Mode::Append);
  const auto status = engine::StatusOf(path_);
  size_ = status ? status->size : 0;
  file_ = std::move(file);
}

void EventsWriter::rotateAndReopen() {
  file_.reset();
  const auto files = getFileList();
  const int64_t number = (files.empty() ? 0 : files.rbegin()->first) + 1;
  if (engine::StatusOf(path_)) engine::RenameFile(path_, path_.string() + '.' + std::to_string(number));
  openStream();
}

void EventsWriter::clear() {
  file_.reset();
  try {
    engine::RemoveFile(path_);
  } catch (const std::exception&) {
    // The next write starts the file again.
  }
}

// A folder that cannot be listed sends nothing this time.
std::optional<fs::path> EventsWriter::getFileForSend() const {
  try {
    const auto files = getFileList();
    return files.empty() ? std::nullopt : std::optional(files.begin()->second);
  } catch (const std::exception& failure) {
    engine::EngineLog::Error(std::string("Can't look for events to send: ") + failure.what());
    return std::nullopt;
  }
}

std::map<int64_t, fs::path> EventsWriter::getFileList() const {
  const std::string prefix = path_.filename().string() + '.';
  std::map<int64_t, fs::path> files;
  for (const engine::FolderEntry& entry : engine::ListFolder(path_.parent_path())) {
    const std::string name = entry.path.filename();
    if (!name.starts_with(prefix)) continue;
    const char* const end = name.data() + name.size();
    int64_t number = 0;
    if (std::from_chars(name.data() + name.rfind('.') + 1, end, number).ptr == end && number > 0) {
      files.emplace(number, entry.path);
    }
  }
  return files;
}

}  // namespace mochi::qevstats
