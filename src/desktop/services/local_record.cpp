#include "desktop/services/local_record.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/engine_log.h"
#include "engine/services/files.h"

namespace desktop {

using engine::EventValues;
using engine::OutputFile;
namespace EngineLog = engine::EngineLog;

LocalRecord::LocalRecord(std::filesystem::path file, uintmax_t size_limit)
    : file_(std::move(file)), older_(file_.string() + ".1"), size_limit_(size_limit) {
  try {
    engine::RemoveFile(older_);
    out_.emplace(file_, OutputFile::Mode::Truncate);
  } catch (const std::exception& error) {
    failing_ = true;
    EngineLog::Error(fmt::format("Can't record the services' calls: {}", error.what()));
  }
}

void LocalRecord::Add(std::string_view what, const EventValues& values) {
  std::string line(what);
  for (const auto& [key, value] : values) line += fmt::format(" {}={}", key, value);
  std::ranges::replace(line, '\n', ' ');
  line += '\n';
  std::string failure;
  {
    std::scoped_lock lock(mutex_);
    try {
      if (size_ > 0 && size_ + line.size() > size_limit_) StartAnew();
      if (!out_) out_.emplace(file_, OutputFile::Mode::Append);
      out_->Write(line);
      size_ += line.size();
      failing_ = false;
    } catch (const std::exception& error) {
      if (!std::exchange(failing_, true)) failure = error.what();
    }
  }
  // Outside the lock, as a log hook may record a call of its own.
  if (!failure.empty()) EngineLog::Error("Can't record the services' calls: " + failure);
}

// Under the lock. A line that fails to go on after the move is lost alone, as any other is.
void LocalRecord::StartAnew() {
  out_.reset();
  size_ = 0;
  engine::RenameFile(file_, older_);
  out_.emplace(file_, OutputFile::Mode::Truncate);
}

std::vector<std::string> LocalRecord::ReadLines() const {
  std::vector<std::string> lines;
  try {
    for (const std::filesystem::path& file : {older_, file_}) {
      if (!engine::StatusOf(file)) continue;
      engine::InputFileStream in(file);
      // So that a read that fails part of the way gives its reason here, rather than only ending the lines.
      in.exceptions(std::ios::badbit);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
  } catch (const std::system_error& failure) {
    EngineLog::Error(fmt::format("Can't read the record of the services' calls past its first {} lines: {}",
                                 lines.size(), failure.what()));
  }
  return lines;
}

}  // namespace desktop
