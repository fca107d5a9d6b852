/*
 * Turns the words of the disk command into an errno value, and keeps one fault for each of the
 * data and cache folders in a static list, where they last until MendDisk empties it.
 */
#include "drive/disk_faults.h"

#include <fmt/format.h>

#include <list>
#include <map>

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

std::list<FileFaults>& faults() {
  static std::list<FileFaults> faults;
  return faults;
}

void Disk(Driver&, const Words& words) {
  static const std::map<std::string, int, std::less<>> kErrors = {
      {"full", ENOSPC}, {"quota", EDQUOT}, {"failing", EIO}, {"readonly", EROFS}};
  if (words.size() == 1 && words[0] == "mend") return MendDisk();
  // A wrong count of words also gives end(), so a bare "disk" gets the same message as an unknown
  // word.
  const auto error = words.size() == 1 ? kErrors.find(words[0]) : kErrors.end();
  if (error == kErrors.end()) throw Exception("disk takes full, quota, failing, readonly or mend");
  FailDisk(error->second);
}

const Command kDisk("disk", "full|quota|failing|readonly|mend", Disk);

}  // namespace

void FailDisk(int error) {
  const fs::path data = Service<Directories>().data();
  // The old faults go first, so that "disk quota" after "disk full" leaves EDQUOT alone in force.
  MendDisk();
  for (const fs::path& folder : {data, Service<Directories>().cache()}) {
    faults().emplace_back(
        FileFault{.error = error, .from_then_on = true, .under = folder, .spared = {DataFolder::ClockFileIn(data)}});
  }
}

void MendDisk() { faults().clear(); }

}  // namespace drive
