#include "drive/data_folder.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/base/engine_log.h"
#include "engine/base/exception.h"
#include "engine/math/math.h"
#include "engine/scene/time.h"
#include "engine/services/files.h"

namespace drive {
namespace {

using namespace std::chrono;

constexpr char kClockFile[] = "driver_clock";
constexpr sys_seconds kFirstRun = sys_days(2025y / March / 3) + 10h;

}  // namespace

DataFolder::DataFolder(std::filesystem::path path) : path_(std::move(path)), is_temporary_(path_.empty()) {
  if (!is_temporary_) return;
  path_ = engine::MakeFreshFolder(std::filesystem::temp_directory_path() / "mochi-drive-XXXXXX");
}

DataFolder::~DataFolder() {
  if (!is_temporary_) return;
  try {
    engine::RemoveFolder(path_);
  } catch (const std::exception& failure) {
    engine::EngineLog::Warning(fmt::format("Can't remove the driver's data folder: {}", failure.what()));
  }
}

// A folder without the file, or whose file cannot be read, has had no run.
void DataFolder::StartClock() const {
  uint32_t saved = 0;
  bool has_run = false;
  try {
    if (const std::filesystem::path file = ClockFileIn(path_); engine::StatusOf(file)) {
      const std::string text = engine::ReadWholeFile(file);
      has_run = std::from_chars(text.data(), text.data() + text.size(), saved).ec == std::errc();
    }
  } catch (const std::exception& failure) {
    engine::EngineLog::Warning(fmt::format("Can't read the driver's clock: {}", failure.what()));
  }
  engine::Time::UseSteppedClock(has_run ? sys_seconds(seconds(saved)) : kFirstRun);
}

// A disk that cannot take the file costs the next run in this folder the time of this one, and no more: the run
// goes on, and the command that met the disk is still the one that fails.
void DataFolder::SaveClock() const {
  try {
    engine::WriteFileAtomically(ClockFileIn(path_),
                                std::to_string(engine::ToInt<uint32_t>(std::ceil(engine::Time::utc_seconds()))) + '\n');
  } catch (const std::exception& failure) {
    engine::EngineLog::Error(fmt::format("Can't keep the driver's clock: {}", failure.what()));
  }
}

std::filesystem::path DataFolder::ClockFileIn(const std::filesystem::path& folder) { return folder / kClockFile; }

bool DataFolder::IsDriversFile(const std::filesystem::path& file) { return file.filename() == kClockFile; }

}  // namespace drive
