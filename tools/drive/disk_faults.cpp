#include "drive/disk_faults.h"

#include <fmt/format.h>

#include <map>
#include <optional>

#include "drive/commands.h"
#include "drive/data_folder.h"
#include "engine/base/exception.h"
#include "engine/services/directories.h"
#include "engine/services/files.h"
#include "engine/services/service.h"

namespace drive {
namespace {

namespace fs = std::filesystem;
using namespace engine;

std::optional<FileFaultInjector>& faults() {
  static std::optional<FileFaultInjector> faults;
  return faults;
}

bool IsBelow(const fs::path& path, const fs::path& folder) {
  const fs::path relative = fs::absolute(path).lexically_normal().lexically_relative(fs::absolute(folder));
  return !relative.empty() && *relative.begin() != "..";
}

void Disk(Driver&, const Words& words) {
  static const std::map<std::string, int, std::less<>> kErrors = {
      {"full", ENOSPC}, {"quota", EDQUOT}, {"failing", EIO}, {"readonly", EROFS}};
  if (words.size() == 1 && words[0] == "mend") return MendDisk();
  const auto error = words.size() == 1 ? kErrors.find(words[0]) : kErrors.end();
  if (error == kErrors.end()) throw Exception("disk takes full, quota, failing, readonly or mend");
  FailDisk(error->second);
}

const Command kDisk("disk", "full|quota|failing|readonly|mend", Disk);

}  // namespace

void FailDisk(int error) {
  const fs::path data = fs::absolute(Service<Directories>().data()).lexically_normal();
  const fs::path cache = fs::absolute(Service<Directories>().cache()).lexically_normal();
  faults().reset();
  faults().emplace(
      [data, cache](FileStep, const fs::path& path) {
        return !DataFolder::IsDriversFile(path) && (IsBelow(path, data) || IsBelow(path, cache));
      },
      error);
}

void MendDisk() { faults().reset(); }

}  // namespace drive
