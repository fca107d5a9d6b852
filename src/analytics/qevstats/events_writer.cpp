#include "analytics/qevstats/events_writer.h"

#include <charconv>

#include "core/prelude.h"

namespace mochi::qevstats {

namespace fs = std::filesystem;

Written EventsWriter::write(std::string_view event_string) {
  try {
    if (!file_) openStream();
    const size_t length = event_string.size() + 1;
    if (size_ + length > file_size_limit_) rotateAndReopen();
    file_->Write(std::string(event_string) + ' ');
    size_ += length;
    return {};
  } catch (const std::exception& failure) {
    const std::string not_cleared = clear();
    return {not_cleared.empty() ? failure.what() : std::string(failure.what()) + "; " + not_cleared};
  }
}

void EventsWriter::rotate() {
  if (file_ && size_ > 0) rotateAndReopen();
}

void EventsWriter::openStream() {
  file_ = std::make_unique<engine::OutputFile>(path_, engine::OutputFile::Mode::Append);
  size_ = fs::file_size(path_);
}

void EventsWriter::rotateAndReopen() {
  file_.reset();
  const auto files = getFileList();
  const int64_t number = (files.empty() ? 0 : files.rbegin()->first) + 1;
  if (fs::exists(path_)) engine::RenameFile(path_, path_.string() + '.' + std::to_string(number));
  openStream();
}

// The next write starts the file again.
std::string EventsWriter::clear() {
  file_.reset();
  try {
    engine::RemoveFile(path_);
    return {};
  } catch (const std::exception& failure) {
    return std::string("nor deleted: ") + failure.what();
  }
}

std::optional<fs::path> EventsWriter::getFileForSend() const {
  const auto files = getFileList();
  return files.empty() ? std::nullopt : std::optional(files.begin()->second);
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
