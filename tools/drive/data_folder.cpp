#include "drive/data_folder.h"

#include <fstream>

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
  std::error_code ignored;
  if (is_temporary_) std::filesystem::remove_all(path_, ignored);
}

void DataFolder::StartClock() const {
  uint32_t saved = 0;
  const bool has_run = static_cast<bool>(std::ifstream(path_ / kClockFile) >> saved);
  engine::Time::UseSteppedClock(has_run ? sys_seconds(seconds(saved)) : kFirstRun);
}

void DataFolder::SaveClock() const {
  engine::WriteFileAtomically(path_ / kClockFile,
                              std::to_string(engine::ToInt<uint32_t>(std::ceil(engine::Time::utc_seconds()))) + '\n');
}

bool DataFolder::IsDriversFile(const std::filesystem::path& file) { return file.filename() == kClockFile; }

}  // namespace drive
