/*
 * Lists and reads the data files, and hands out only those whose bytes still match the checksum
 * written when they were packed. Checksums writes that list as text and ReadChecksums takes it
 * apart again, so the two must agree on the format. List and Read both take their names from the
 * content folder and pass each file through ReadSound, which compares the sums. They read the
 * folder and the list afresh on every call.
 */
#include "server/data_files.h"

#include <fmt/format.h>

#include <sstream>

#include "core/hash.h"
#include "engine/assets/resource_store.h"
#include "engine/base/engine_log.h"
#include "engine/services/files.h"
#include "server/wire.h"

namespace server {

namespace fs = std::filesystem;

// The content is installed, and may be linked.
constexpr auto kContentLinks = engine::InputFile::Links::Followed;

// Used both for writing the checksums and for listing the folder, so that the two cover the same
// kinds of file.
bool DataFiles::IsServed(const fs::path& name) {
  return name.extension() == ".bytes" && name.filename() != engine::ResourceStore::kFileName;
}

std::string DataFiles::Checksums(const std::map<std::string, std::string>& packed) {
  std::string text;
  for (const auto& [name, bytes] : packed) {
    // Eight hex digits, a blank, then the name up to the end of the line.
    if (IsServed(name)) text += fmt::format("{:08x} {}\n", mochi::Hash::CRC32(AsBytes(bytes)), name);
  }
  return text;
}

std::vector<std::string> DataFiles::Names() const {
  std::vector<std::string> names;
  for (const engine::FolderEntry& file : engine::ListFolder(content_, engine::Depth::Whole)) {
    if (IsServed(file.path)) names.push_back(file.path.lexically_relative(content_));
  }
  // Read searches this list by halves, which needs it sorted.
  std::ranges::sort(names);
  return names;
}

std::map<std::string, uint32_t> DataFiles::ReadChecksums() const {
  std::map<std::string, uint32_t> checksums;
  std::string text;
  try {
    text = engine::ReadWholeFile(content_ / kChecksumsFile, kContentLinks);
  } catch (const std::exception& failure) {
    // The text stays empty, so the map does too, and ReadSound then refuses every file.
    engine::EngineLog::Error(fmt::format("Cannot read the checksums of the data files: {}", failure.what()));
  }
  std::istringstream lines(text);
  uint32_t crc = 0;
  // The name is taken to the end of its line, so it may contain blanks. The first line without a
  // hex number ends the reading, and files named after it count as having no checksum.
  for (std::string name; lines >> std::hex >> crc && std::getline(lines >> std::ws, name);) checksums[name] = crc;
  return checksums;
}

std::optional<std::string> DataFiles::ReadSound(const std::string& name,
                                                const std::map<std::string, uint32_t>& checksums) const {
  std::string bytes = engine::ReadWholeFile(content_ / name, kContentLinks);
  const uint32_t crc = mochi::Hash::CRC32(AsBytes(bytes));
  const auto packed = checksums.find(name);
  // The bytes leave here only if the name is listed and the sum matches; both failures are logged
  // and give nullopt.
  if (packed != checksums.end() && packed->second == crc) return bytes;
  engine::EngineLog::Error(packed == checksums.end()
                               ? fmt::format("Not serving {}: the packer wrote no checksum of it", name)
                               : fmt::format("Not serving {}: it is damaged, as its CRC-32 is {:08x} where the packer "
                                             "wrote {:08x}",
                                             name, crc, packed->second));
  return std::nullopt;
}

std::vector<mochi::NetResourceFile> DataFiles::List(const std::string& origin) const {
  const std::map<std::string, uint32_t> checksums = ReadChecksums();
  std::vector<mochi::NetResourceFile> files;
  for (const std::string& name : Names()) {
    const std::optional<std::string> bytes = ReadSound(name, checksums);
    // One damaged file is left out, and the others are still listed.
    if (!bytes) continue;
    mochi::NetResourceFile& file = files.emplace_back();
    file.path = "/" + name;
    file.url = origin + kUrlPath + name;
    // Cannot throw, since ReadSound returned bytes only after finding this name in the same map.
    file.crc = checksums.at(name);
    file.size = static_cast<uint32_t>(bytes->size());
  }
  return files;
}

std::optional<std::string> DataFiles::Read(const std::string& name) const {
  // The name must equal one found in the folder before it becomes part of a path, so "../x" ends
  // here.
  if (!std::ranges::binary_search(Names(), name)) return std::nullopt;
  return ReadSound(name, ReadChecksums());
}

}  // namespace server
