// The event file: lines that each end in a blank, rotated into "<path>.1", "<path>.2" and so on to be sent.
//
// One thread writes and rotates. Another may take and delete numbered files meanwhile, since a rotation only ever
// makes a number above all that exist.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/services/files.h"

namespace mochi::qevstats {

class EventsWriter {
 public:
  EventsWriter(std::filesystem::path path, uintmax_t file_size_limit)
      : path_(std::move(path)), file_size_limit_(file_size_limit) {}

  // A failure keeps the lines that the file holds whole; a file that ends in part of a line goes, with the lines in it.
  bool write(std::string_view event_string);
  // Only after a write, so what an earlier run left waits for this run's first line.
  void rotate();
  // The oldest numbered file; none, with a log line, when the folder cannot be listed.
  std::optional<std::filesystem::path> getFileForSend() const;

 private:
  void openStream();
  void rotateAndReopen();
  void clear();
  bool holdsWhole() const;
  // Throws std::system_error, so that no rotation takes a number that a file has.
  std::map<int64_t, std::filesystem::path> getFileList() const;

  const std::filesystem::path path_;
  const uintmax_t file_size_limit_;
  std::unique_ptr<engine::OutputFile> file_;
  uintmax_t size_ = 0;  // Of the open file.
};

}  // namespace mochi::qevstats
